// The tray picture laid out for the sizes the shell shows icons at.
#include "window/TrayPicture.h"

#include "window/TrayPictureTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

char Letter(TTrayInk ink) {
    switch (ink) {
    case TTrayInk::Digit:
        return '#';
    case TTrayInk::Outline:
        return 'o';
    case TTrayInk::Sign:
        return 'r';
    case TTrayInk::SignBar:
        return 'w';
    default:
        return '.';
    }
}

TEST(TrayPicture, LowerRowsMatchTheDesignAt24And32) {
    for (const TTrayPictureRows& table : TrayPictureTables) {
        const TTrayPicture picture = DrawTrayPicture(table.Image, table.Size);
        ASSERT_EQ(picture.Size(), table.Size);
        ASSERT_EQ(table.Top + int(table.Rows.size()), table.Size);
        for (int y = table.Top; y < table.Size; ++y) {
            std::string row;
            for (int x = 0; x < table.Size; ++x)
                row += Letter(picture.At(x, y));
            EXPECT_EQ(row, table.Rows[y - table.Top])
                << "image " << table.Image << " at " << table.Size << ", row " << y;
        }
        // Above the rows given nothing of the number or the sign but the outline's top.
        for (int y = 0; y < table.Top; ++y)
            for (int x = 0; x < table.Size; ++x)
                EXPECT_EQ(Letter(picture.At(x, y)), '.') << table.Size << " " << x << "," << y;
    }
}

// The box around one shape's pixels.
struct TBox {
    int Left, Right, Top, Bottom;
    bool operator<(const TBox& o) const { return Left < o.Left; }
};

// The shapes of one ink in a picture (its digits unless told), each an 8-connected set of
// pixels, from left to right.
std::vector<TBox> Shapes(const TTrayPicture& p, TTrayInk ink = TTrayInk::Digit) {
    const int s = p.Size();
    std::vector<int> label(s * s, -1);
    std::vector<TBox> boxes;
    for (int start = 0; start < s * s; ++start) {
        if (p.At(start % s, start / s) != ink || label[start] >= 0)
            continue;
        std::vector<int> stack{start};
        label[start] = int(boxes.size());
        TBox box{s, -1, s, -1};
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            const int x = at % s, y = at / s;
            box = {std::min(box.Left, x), std::max(box.Right, x), std::min(box.Top, y),
                   std::max(box.Bottom, y)};
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= s || ny >= s)
                        continue;
                    if (p.At(nx, ny) == ink && label[ny * s + nx] < 0) {
                        label[ny * s + nx] = label[start];
                        stack.push_back(ny * s + nx);
                    }
                }
        }
        boxes.push_back(box);
    }
    std::sort(boxes.begin(), boxes.end());
    return boxes;
}

TEST(TrayPicture, EveryNumberIsLegibleAtEverySizeFrom16To48) {
    for (int size = 16; size <= 48; ++size)
        for (int n = 0; n <= 100; ++n) {
            const TTrayPicture p = DrawTrayPicture(n, size);
            ASSERT_EQ(p.Size(), size);
            const std::string digits = std::to_string(n);
            // One shape per digit, apart from each other by at least a column of outline.
            const auto boxes = Shapes(p);
            ASSERT_EQ(boxes.size(), digits.size()) << n << " at " << size;
            for (size_t i = 1; i < boxes.size(); ++i)
                ASSERT_GE(boxes[i].Left, boxes[i - 1].Right + 2) << n << " at " << size;
            // Every digit pixel has the outline or another digit pixel all around it, inside
            // the picture; so "100" fits with its outline.
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    if (p.At(x, y) != TTrayInk::Digit)
                        continue;
                    ASSERT_TRUE(x > 0 && y > 0 && x < size - 1 && y < size - 1)
                        << n << " at " << size;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            const TTrayInk ink = p.At(x + dx, y + dy);
                            ASSERT_TRUE(ink == TTrayInk::Digit || ink == TTrayInk::Outline)
                                << n << " at " << size << ": " << x << "," << y;
                        }
                }
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    ASSERT_NE(p.At(x, y), TTrayInk::Sign);
        }
}

// The first row of the number or the sign with its outline.
int LowerPartTop(const TTrayPicture& p) {
    for (int y = 0; y < p.Size(); ++y)
        for (int x = 0; x < p.Size(); ++x)
            if (const TTrayInk ink = p.At(x, y);
                ink == TTrayInk::Outline || ink == TTrayInk::Digit || ink == TTrayInk::Sign)
                return y;
    return p.Size();
}

TEST(TrayPicture, TheMuteSignReplacesTheNumberAndTheCloudAndItsNoteStayAboveAtEverySize) {
    for (int size = 16; size <= 48; ++size) {
        for (int image : {0, 57, 100, TrayMuteImage}) {
            const TTrayPicture p = DrawTrayPicture(image, size);
            const int top = LowerPartTop(p);
            std::set<TTrayInk> inks;
            int cloudAbove = 0, noteAbove = 0, noteBelow = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    const TTrayInk ink = p.At(x, y);
                    inks.insert(ink);
                    if (y < top)
                        cloudAbove += ink == TTrayInk::Cloud || ink == TTrayInk::CloudEdge;
                    (y < top ? noteAbove : noteBelow) += ink == TTrayInk::Note;
                }
            // Above the number a cloud across most of the width with a whole note on it; the
            // corners clear.
            EXPECT_GT(cloudAbove, size * 2) << image << " at " << size;
            EXPECT_GE(noteAbove, 4) << image << " at " << size;
            EXPECT_EQ(noteBelow, 0) << image << " at " << size;
            // The note is one mark: its flag touches the stem however the stem's width was
            // rounded, and no cloud pixel is left in a notch between its head and its stem.
            EXPECT_EQ(Shapes(p, TTrayInk::Note).size(), 1u) << image << " at " << size;
            for (int y = 0; y + 1 < top; ++y)
                for (int x = 1; x + 1 < size; ++x)
                    EXPECT_FALSE(p.At(x, y) != TTrayInk::Note && p.At(x - 1, y) == TTrayInk::Note &&
                                 p.At(x + 1, y) == TTrayInk::Note &&
                                 p.At(x, y + 1) == TTrayInk::Note)
                        << image << " at " << size << ": " << x << "," << y;
            EXPECT_EQ(p.At(0, 0), TTrayInk::Clear);
            EXPECT_EQ(p.At(size - 1, 0), TTrayInk::Clear);
            const bool muted = image == TrayMuteImage;
            EXPECT_EQ(inks.count(TTrayInk::Sign) == 1, muted) << size;
            EXPECT_EQ(inks.count(TTrayInk::SignBar) == 1, muted) << size;
            EXPECT_EQ(inks.count(TTrayInk::Digit) == 1, !muted) << size;
        }
    }
}

// From 17 pixels on the number is the picture: each digit with its outline at least half the
// height from 20 pixels and at least 0.6 of it from 32, the mute sign as high, and no two of
// the 102 pictures of a size alike.
TEST(TrayPicture, DigitsTakeTheHeightAndEveryPictureOfASizeDiffers) {
    for (int size = 17; size <= 48; ++size) {
        const double share = size >= 32 ? 0.6 : size >= 20 ? 0.5 : 0.0;
        std::set<std::vector<TTrayInk>> seen;
        for (int image = 0; image <= TrayMuteImage; ++image) {
            const TTrayPicture p = DrawTrayPicture(image, size);
            std::vector<TTrayInk> inks;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    inks.push_back(p.At(x, y));
            EXPECT_TRUE(seen.insert(inks).second) << image << " at " << size;
            if (image == TrayMuteImage) {
                EXPECT_GE(size - LowerPartTop(p), share * size) << size;
                continue;
            }
            for (const TBox& digit : Shapes(p))
                ASSERT_GE(digit.Bottom - digit.Top + 3, share * size) << image << " at " << size;
        }
    }
}

// Regions a picture's digit pixels close in (4-connected, so that no diagonal step lets the
// outside through), counted in the one-digit pictures.
int Counters(const TTrayPicture& p) {
    const int s = p.Size();
    std::vector<bool> seen(s * s, false);
    int regions = 0;
    for (int start = 0; start < s * s; ++start) {
        if (seen[start] || p.At(start % s, start / s) == TTrayInk::Digit)
            continue;
        bool outside = false;
        std::vector<int> stack{start};
        seen[start] = true;
        while (!stack.empty()) {
            const int x = stack.back() % s, y = stack.back() / s;
            stack.pop_back();
            outside = outside || x == 0 || y == 0 || x == s - 1 || y == s - 1;
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < s && ny < s && !seen[ny * s + nx] &&
                    p.At(nx, ny) != TTrayInk::Digit) {
                    seen[ny * s + nx] = true;
                    stack.push_back(ny * s + nx);
                }
            }
        }
        regions += outside ? 0 : 1;
    }
    return regions;
}

// Strokes as heavy as the band's font draws them: 1 pixel to 26, 2 to 36, 3 to 48, measured
// across the left side of 0 halfway down; the insides of 0, 4, 6, 8 and 9 open and nothing
// else closed, so that 4 and 9, 1 and 7 keep their shapes.
TEST(TrayPicture, StrokesFollowTheBandAndTheCountersStayOpen) {
    const int counters[10] = {1, 0, 0, 0, 1, 0, 1, 0, 2, 1};
    for (int size = 17; size <= 48; ++size) {
        const int stroke = size <= 26 ? 1 : size <= 36 ? 2 : 3;
        const TTrayPicture zero = DrawTrayPicture(0, size);
        const TBox box = Shapes(zero).at(0);
        const int middle = (box.Top + box.Bottom) / 2;
        int run = 0;
        while (zero.At(box.Left + run, middle) == TTrayInk::Digit)
            ++run;
        EXPECT_EQ(run, stroke) << size;
        for (int digit = 0; digit <= 9; ++digit)
            EXPECT_EQ(Counters(DrawTrayPicture(digit, size)), counters[digit])
                << digit << " at " << size;
    }
}

TEST(TrayPicture, SizesBelowTheSmallestAreDrawnAtIt) {
    EXPECT_EQ(DrawTrayPicture(50, 8).Size(), 16);
}

} // namespace
