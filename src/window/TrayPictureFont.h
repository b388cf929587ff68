#pragma once
// The pixel fonts of the tray digits, one per band of icon sizes, read from the text files of
// assets/ built into the program. A band's glyphs are drawn at its smallest size; at the larger
// sizes of the band each grows where its design marks it may: rows that repeat above and below
// the middle, columns that repeat across, so curves and corners keep their drawn pixels.
#include <array>
#include <string>
#include <string_view>
#include <vector>

struct TTrayGlyph {
    std::vector<std::string_view> Rows;             // '#' lit, '.' unlit
    std::vector<int> UpperRows, LowerRows, Columns; // where it grows, top and left first
    int Width() const { return Rows.empty() ? 0 : int(Rows[0].size()); }
    int Height() const { return int(Rows.size()); }
};

struct TTrayFont {
    int From = 0, To = 0; // the band of icon sizes
    int Stroke = 1;
    std::array<TTrayGlyph, 10> Digits;
};

// The font whose band holds the size; the nearest band for sizes outside them all.
const TTrayFont& TrayFontFor(int size);
// Every band, smallest sizes first.
const std::vector<TTrayFont>& TrayFonts();

// The glyph grown to a width and height no smaller than its own: rows of '#' and '.'. Growth
// above the middle takes the smaller half; marked rows and columns take turns, first marked
// first. A glyph with no marked column keeps its width.
std::vector<std::string> GrowGlyph(const TTrayGlyph& glyph, int width, int height);
