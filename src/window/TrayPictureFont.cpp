#include "window/TrayPictureFont.h"

#include "window/PixelFont.h"

#include <algorithm>

namespace {

std::string_view Trimmed(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.remove_suffix(1);
    return line;
}

int Number(std::string_view& text) {
    while (!text.empty() && text[0] == ' ')
        text.remove_prefix(1);
    int n = 0;
    while (!text.empty() && text[0] >= '0' && text[0] <= '9') {
        n = n * 10 + (text[0] - '0');
        text.remove_prefix(1);
    }
    return n;
}

// "sizes FROM TO stroke N", then per digit a line naming it, its rows (a row ending in " u"
// or " l" grows), and an optional line with '^' under the columns that grow; ';' comments.
TTrayFont ReadFont(std::string_view text) {
    TTrayFont font;
    TTrayGlyph* glyph = nullptr;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line[0] == ';')
            continue;
        if (line.substr(0, 6) == "sizes ") {
            std::string_view rest = line.substr(6);
            font.From = Number(rest);
            font.To = Number(rest);
            rest.remove_prefix(std::min(rest.size(), rest.find("stroke") + 6));
            font.Stroke = Number(rest);
        } else if (line.size() == 1 && line[0] >= '0' && line[0] <= '9') {
            glyph = &font.Digits[line[0] - '0'];
        } else if (glyph && line.find('^') != std::string_view::npos) {
            for (size_t i = 0; i < line.size(); ++i)
                if (line[i] == '^')
                    glyph->Columns.push_back(int(i));
        } else if (glyph) {
            const size_t space = line.find(' ');
            if (space != std::string_view::npos) {
                auto& rows = line.substr(space + 1) == "u" ? glyph->UpperRows : glyph->LowerRows;
                rows.push_back(glyph->Height());
            }
            glyph->Rows.push_back(line.substr(0, space));
        }
    }
    return font;
}

// How many times each of n places repeats when they share `extra` in turn.
std::vector<int> Shares(int places, int extra) {
    std::vector<int> share(places, places ? extra / places : 0);
    for (int i = 0; i < places && i < extra % places; ++i)
        ++share[i];
    return share;
}

// The index of the source line for every line of the grown glyph.
std::vector<int> Spread(int length, const std::vector<int>& marked, const std::vector<int>& share) {
    std::vector<int> source;
    for (int i = 0; i < length; ++i) {
        const auto at = std::find(marked.begin(), marked.end(), i);
        const int times = 1 + (at == marked.end() ? 0 : share[at - marked.begin()]);
        source.insert(source.end(), times, i);
    }
    return source;
}

} // namespace

const std::vector<TTrayFont>& TrayFonts() {
    static const std::vector<TTrayFont> fonts = [] {
        std::vector<TTrayFont> all;
        TTrayFont sixteen = ReadFont(PixelFontText);
        sixteen.From = sixteen.To = 16;
        all.push_back(sixteen);
        for (const char* text :
             {PixelFont17Text, PixelFont23Text, PixelFont27Text, PixelFont37Text})
            all.push_back(ReadFont(text));
        return all;
    }();
    return fonts;
}

const TTrayFont& TrayFontFor(int size) {
    const auto& fonts = TrayFonts();
    for (const TTrayFont& font : fonts)
        if (size <= font.To)
            return font;
    return fonts.back();
}

std::vector<std::string> GrowGlyph(const TTrayGlyph& glyph, int width, int height) {
    const int tall = std::max(0, height - glyph.Height());
    auto rowShare = Shares(int(glyph.UpperRows.size()), tall / 2);
    const auto lower = Shares(int(glyph.LowerRows.size()), tall - tall / 2);
    rowShare.insert(rowShare.end(), lower.begin(), lower.end());
    auto marked = glyph.UpperRows;
    marked.insert(marked.end(), glyph.LowerRows.begin(), glyph.LowerRows.end());
    const auto rows = Spread(glyph.Height(), marked, rowShare);
    const auto columns =
        Spread(glyph.Width(), glyph.Columns,
               Shares(int(glyph.Columns.size()), std::max(0, width - glyph.Width())));
    std::vector<std::string> grown;
    for (const int r : rows) {
        std::string row;
        for (const int c : columns)
            row += glyph.Rows[r][c];
        grown.push_back(row);
    }
    return grown;
}
