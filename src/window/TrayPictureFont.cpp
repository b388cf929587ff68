/*
 * Picks the pixel font for an icon size and grows one glyph to a requested size by repeating its
 * marked rows and columns. Repeats spreads the extra lines over the marked ones, Sources turns
 * those counts into a map from each output line to its source line, and Lit reads the glyph's bits
 * through both maps.
 */
#include "window/TrayPictureFont.h"

#include "window/PixelFont.h"

#include <algorithm>
#include <iterator>

namespace {

// How often each of a glyph's lines appears once the marked ones share `extra` in turn.
std::vector<int> Repeats(int length, std::uint32_t marked, int extra) {
    int count = 0;
    for (int i = 0; i < length; ++i)
        count += marked >> i & 1;
    std::vector<int> times(length, 1);
    // Example: length 4, bits 0 and 2 marked, extra 3 gives count 2 and times {3,1,2,1}.
    for (int i = 0, k = 0; i < length && count > 0; ++i)
        if (marked >> i & 1)
            times[i] += extra / count + (k++ < extra % count ? 1 : 0);
    return times;
}

std::vector<std::uint8_t> Sources(const std::vector<int>& times) {
    std::vector<std::uint8_t> source;
    for (size_t i = 0; i < times.size(); ++i)
        source.insert(source.end(), times[i], std::uint8_t(i));
    return source;
}

} // namespace

const TTrayFont& TrayFontFor(int size) {
    for (const TTrayFont& font : TrayFontList)
        if (size <= font.To)
            return font;
    return std::end(TrayFontList)[-1];
}

TGrownGlyph::TGrownGlyph(const TTrayGlyph& glyph, int width, int height)
    : FGlyph(glyph),
      FColumns(Sources(Repeats(glyph.Width, glyph.Columns, std::max(0, width - glyph.Width)))) {
    const int tall = std::max(0, height - glyph.Height);
    auto rows = Repeats(glyph.Height, glyph.UpperRows, tall / 2);
    const auto lower = Repeats(glyph.Height, glyph.LowerRows, tall - tall / 2);
    // Both counts start every row at one, so subtracting one keeps one copy and adds the upper and
    // lower growth.
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] += lower[i] - 1;
    FRows = Sources(rows);
}

bool TGrownGlyph::Lit(int x, int y) const {
    // Output x and y go through the maps to the glyph's own column and row, whose bit is tested.
    return TrayFontRows[FGlyph.First + FRows[y]] >> FColumns[x] & 1;
}
