#pragma once
// The pixel fonts of the tray digits, one per band of icon sizes, from the text files of
// assets/ (turned into bit rows at build time by assets/generate_fonts.py). A band's glyphs are
// drawn at its smallest size; at the larger sizes of the band each grows where its design marks
// that it may: rows that repeat above and below the middle, columns that repeat across, so that
// curves and corners keep their drawn pixels.
#include <cstdint>
#include <vector>

struct TTrayGlyph {
    std::uint8_t Width, Height;
    std::uint16_t First;                // its first row in TrayFontRows; bit c lights column c
    std::uint32_t UpperRows, LowerRows; // bit r: row r grows above or below the middle
    std::uint16_t Columns;              // bit c: column c grows
};

struct TTrayFont {
    std::uint8_t To, Stroke; // the band's largest icon size and the strokes of its glyphs
    TTrayGlyph Digits[10];
};

// The font whose band holds the size; the last band for larger sizes, the first for smaller.
const TTrayFont& TrayFontFor(int size);

// A glyph grown to a width and height no smaller than its own. Growth above the middle takes
// the smaller half; marked rows and columns take turns, the first marked first. A glyph with
// no marked column keeps its width.
class TGrownGlyph {
public:
    TGrownGlyph(const TTrayGlyph& glyph, int width, int height);
    int Width() const { return int(FColumns.size()); }
    int Height() const { return int(FRows.size()); }
    bool Lit(int x, int y) const;

private:
    const TTrayGlyph& FGlyph;
    std::vector<std::uint8_t> FRows, FColumns; // the glyph's own row and column of each
};
