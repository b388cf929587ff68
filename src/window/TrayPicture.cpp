#include "window/TrayPicture.h"

#include "window/TrayPictureFont.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Where the parts go at one size. At 16 pixels the number sits below the cloud, its digits of
// five rows ending a column short of the right edge (one digit a column earlier still). From
// 17 pixels on the number is the picture: digits from the band's font grown to the height and
// width the size leaves, centred, "100" filling the width with a pixel of outline either side;
// the cloud and its note shrink into the rows above and behind them.
struct TLayout {
    explicit TLayout(int s) : Font(TrayFontFor(s)), Size(s) {
        const TTrayGlyph& one = Font.Digits[1];
        const TTrayGlyph& zero = Font.Digits[0];
        OneWidth = one.Width;
        if (s == 16) {
            DigitWidth = zero.Width;
            DigitHeight = zero.Height;
            CloudHeight = 16;
        } else {
            DigitWidth = std::max<int>(zero.Width, (s - 2 * Outline - 2 * Gap - OneWidth) / 2);
            DigitHeight = std::max<int>(
                zero.Height, std::min((2 * s + 1) / 3 - 2 * Outline, 2 * DigitWidth - 1));
            // The note's head ends a row above the digits' outline, the cloud's lower edge
            // behind their top.
            CloudHeight = 160 * (s - DigitHeight - 2 * Outline) / 87;
        }
        Top = s - Outline - DigitHeight;
    }
    const TTrayFont& Font;
    int Size;
    int Outline = 1; // around every digit pixel
    int Gap = 1;     // between two digits: their outlines meet in one column
    int OneWidth, DigitWidth, DigitHeight;
    int Top; // the digits' first row
    // The 16-pixel design's cloud and its note are drawn as if the picture were so high.
    int CloudHeight;

    int Width(int digit) const { return digit == 1 ? OneWidth : DigitWidth; }
    // The first column of a number of so many pixels across.
    int Left(int width, int digits) const {
        if (Size == 16)
            return (digits == 1 ? 12 : 13) - width + 1;
        return (Size - width) / 2;
    }
    int SignDiameter() const { return Size == 16 ? 7 : DigitHeight + 2 * Outline; }
    int SignLeft() const { return Size == 16 ? 7 : (Size - SignDiameter()) / 2; }
    int NoteStroke() const { return std::max(1, (CloudHeight + 8) / 16); }
};

// Shapes of the upper part are stated in tenths of a pixel of the 16-pixel design. A pixel
// belongs to a shape when its centre does; all sums are integers, so every build agrees.
// Coordinates come multiplied by the scale S: the design's x is X / S tenths, its y Y / S.
struct TPoint {
    std::int64_t X, Y, S;
};

// Pixel i's centre in tenths of a design pixel, times the size the design is drawn at.
std::int64_t Centre(int i) {
    return (2 * std::int64_t(i) + 1) * 80;
}

// The cloud across the whole width, its height squeezed into the given rows.
TPoint InCloudFrame(const TLayout& l, int x, int y) {
    const std::int64_t w = l.Size, h = l.CloudHeight;
    return {Centre(x) * h, Centre(y) * w, w * h};
}

// The note as drawn in the given rows, undistorted and centred across the picture.
TPoint InNoteFrame(const TLayout& l, int x, int y) {
    return {80 * std::int64_t(l.CloudHeight) + (2 * std::int64_t(x) + 1 - l.Size) * 80, Centre(y),
            l.CloudHeight};
}

bool InCloud(TPoint p) {
    const std::int64_t X = p.X, Y = p.Y, S = p.S;
    if (Y <= 55 * S) { // a half ellipse over the top
        const std::int64_t dx = X - 80 * S, dy = Y - 55 * S;
        return dx * dx * 45 * 45 + dy * dy * 70 * 70 <= 3150 * 3150 * S * S;
    }
    if (X < 10 * S || X > 150 * S || Y >= 100 * S)
        return false;
    const auto corner = [&](std::int64_t cx) {
        const std::int64_t dx = X - cx * S, dy = Y - 85 * S;
        return dx * dx + dy * dy <= 14 * 14 * S * S;
    };
    if (Y > 85 * S && X < 25 * S)
        return corner(25);
    if (Y > 85 * S && X > 135 * S)
        return corner(135);
    return true;
}

// The flag starts at `flag`, the centre of the pixel right of the stem's top right one, so that
// the two touch however the stem's width was rounded.
bool InNote(TPoint p, int stroke, TPoint flag) {
    const std::int64_t X = p.X, Y = p.Y, S = p.S, half = 80 * std::int64_t(stroke);
    if (X >= 80 * S && X < 80 * S + 2 * half && Y >= 20 * S && Y < 80 * S)
        return true; // the stem
    const std::int64_t hx = X - 70 * S, hy = Y - 75 * S;
    if (hx * hx * 12 * 12 + hy * hy * 18 * 18 <= 216 * 216 * S * S)
        return true; // the head
    // The flag: within half a stroke of the line from there two design pixels right and down.
    const std::int64_t ax = X - flag.X, ay = Y - flag.Y, len = 20 * S;
    const std::int64_t along = ax + ay; // times len / (len * len) along the flag
    std::int64_t dist2;
    if (along <= 0) {
        dist2 = 2 * (ax * ax + ay * ay);
    } else if (along >= 2 * len) {
        const std::int64_t bx = ax - len, by = ay - len;
        dist2 = 2 * (bx * bx + by * by);
    } else {
        const std::int64_t across = ax - ay;
        dist2 = across * across;
    }
    return dist2 < 2 * half * half;
}

class TCanvas {
public:
    explicit TCanvas(TTrayPicture& picture) : P(picture), S(picture.Size()) {}
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < S && y < S; }
    void Paint(int x, int y, TTrayInk ink) {
        if (Inside(x, y))
            P.Set(x, y, ink);
    }
    TTrayInk At(int x, int y) const { return Inside(x, y) ? P.At(x, y) : TTrayInk::Clear; }
    TTrayPicture& P;
    const int S;
};

void DrawCloud(TCanvas& c, const TLayout& l) {
    const auto cloud = [&](int x, int y) { return InCloud(InCloudFrame(l, x, y)); };
    for (int y = 0; y < c.S; ++y)
        for (int x = 0; x < c.S; ++x)
            if (cloud(x, y))
                c.Paint(x, y, TTrayInk::Cloud);
    // The edge: cloud pixels with the outside next to them straight across.
    for (int y = 0; y < c.S; ++y)
        for (int x = 0; x < c.S; ++x)
            if (c.At(x, y) == TTrayInk::Cloud &&
                (!cloud(x - 1, y) || !cloud(x + 1, y) || !cloud(x, y - 1) || !cloud(x, y + 1)))
                c.Paint(x, y, TTrayInk::CloudEdge);
    // The stem's first column is the one whose centre is at or right of the middle, its first
    // row the one whose centre is at or below 2 design pixels.
    int top = 0;
    while (InNoteFrame(l, 0, top).Y < 20 * std::int64_t(l.CloudHeight))
        ++top;
    const TPoint flag = InNoteFrame(l, l.Size / 2 + l.NoteStroke(), top);
    for (int y = 0; y < c.S; ++y)
        for (int x = 0; x < c.S; ++x)
            if (InNote(InNoteFrame(l, x, y), l.NoteStroke(), flag))
                c.Paint(x, y, TTrayInk::Note);
    // Where the head's top meets the stem a pixel apart, the cloud pixel between them would
    // stand alone in the note: it joins the note.
    for (int y = c.S - 2; y >= 0; --y)
        for (int x = 1; x < c.S - 1; ++x)
            if (c.At(x, y) != TTrayInk::Note && c.At(x - 1, y) == TTrayInk::Note &&
                c.At(x + 1, y) == TTrayInk::Note && c.At(x, y + 1) == TTrayInk::Note)
                c.Paint(x, y, TTrayInk::Note);
}

void DrawNumber(TCanvas& c, const TLayout& l, int n) {
    const std::string text = [n] {
        std::string digits;
        for (int rest = n; digits.empty() || rest > 0; rest /= 10)
            digits.insert(digits.begin(), char('0' + rest % 10));
        return digits;
    }();
    int width = l.Gap * (int(text.size()) - 1);
    for (const char d : text)
        width += l.Width(d - '0');
    int left = l.Left(width, int(text.size()));
    // The digits' own pixels first, on a picture of their own; their outline goes around them.
    TTrayPicture lit(c.S);
    for (const char d : text) {
        const int w = l.Width(d - '0');
        const TGrownGlyph glyph(l.Font.Digits[d - '0'], w, l.DigitHeight);
        for (int r = 0; r < glyph.Height(); ++r)
            for (int k = 0; k < glyph.Width(); ++k)
                if (glyph.Lit(k, r) && c.Inside(left + k, l.Top + r))
                    lit.Set(left + k, l.Top + r, TTrayInk::Digit);
        left += w + l.Gap;
    }
    const auto isLit = [&](int x, int y) { return lit.At(x, y) == TTrayInk::Digit; };
    for (int y = 0; y < c.S; ++y)
        for (int x = 0; x < c.S; ++x) {
            if (!isLit(x, y))
                continue;
            for (int dy = -l.Outline; dy <= l.Outline; ++dy)
                for (int dx = -l.Outline; dx <= l.Outline; ++dx)
                    if (c.Inside(x + dx, y + dy) && !isLit(x + dx, y + dy))
                        c.Paint(x + dx, y + dy, TTrayInk::Outline);
        }
    for (int y = 0; y < c.S; ++y)
        for (int x = 0; x < c.S; ++x)
            if (isLit(x, y))
                c.Paint(x, y, TTrayInk::Digit);
}

// A red disc where the number would be, crossed from top left to bottom right by a white bar
// that stops a stroke short of the rim.
void DrawMuteSign(TCanvas& c, const TLayout& l) {
    const int d = l.SignDiameter(), t = l.Font.Stroke + (l.Size >= 20 ? 1 : 0);
    const int left = l.SignLeft(), top = c.S - d;
    for (int j = 0; j < d; ++j)
        for (int i = 0; i < d; ++i) {
            const int a = 2 * i + 1 - d, b = 2 * j + 1 - d;
            if (a * a + b * b > d * d)
                continue;
            const bool bar = std::abs(i - j) < t && a * a + b * b <= (d - 2 * t) * (d - 2 * t);
            c.Paint(left + i, top + j, bar ? TTrayInk::SignBar : TTrayInk::Sign);
        }
}

} // namespace

TTrayPicture::TTrayPicture(int size) : FSize(size), FInk(size * size, TTrayInk::Clear) {
}

TTrayPicture DrawTrayPicture(int image, int size) {
    TTrayPicture picture(std::max(size, 16));
    TCanvas canvas(picture);
    const TLayout layout(picture.Size());
    DrawCloud(canvas, layout);
    if (image >= TrayMuteImage)
        DrawMuteSign(canvas, layout);
    else
        DrawNumber(canvas, layout, std::clamp(image, 0, 100));
    return picture;
}
