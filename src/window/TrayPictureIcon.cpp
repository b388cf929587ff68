#include "window/TrayPictureIcon.h"

#include "ui/Owners.h"
#include "ui/Styles.h"

#include <vector>

COLORREF TrayInkColour(TTrayInk ink) {
    switch (ink) {
    case TTrayInk::Cloud:
        return RGB(150, 150, 150);
    case TTrayInk::CloudEdge:
        return RGB(96, 96, 96);
    case TTrayInk::Note:
    case TTrayInk::Digit:
    case TTrayInk::SignBar:
        return RGB(255, 255, 255);
    case TTrayInk::Sign:
        return RGB(224, 32, 32);
    case TTrayInk::Clear:
    case TTrayInk::Outline:
        break;
    }
    return RGB(0, 0, 0);
}

COLORREF HighContrastInkColour(TTrayInk ink) {
    switch (ink) {
    case TTrayInk::Digit:
    case TTrayInk::Note:
    case TTrayInk::CloudEdge:
    case TTrayInk::Sign:
        return SystemColour(COLOR_WINDOWTEXT);
    case TTrayInk::Clear:
    case TTrayInk::Cloud:
    case TTrayInk::Outline:
    case TTrayInk::SignBar:
        break;
    }
    return SystemColour(COLOR_WINDOW);
}

TOwnedBitmap MakeColourBitmap(int width, int height, void*& bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    bits = nullptr;
    return TOwnedBitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
}

TOwnedIcon MakeTrayPictureIcon(int image, int size) {
    const TTrayPicture picture = DrawTrayPicture(image, size);
    // The taskbar's colour is the shell's to choose: in high contrast the picture brings its
    // own background, so the number reads in the person's colours on any taskbar.
    const bool contrast = HighContrastOn();
    const int s = picture.Size();
    void* bits = nullptr;
    const TOwnedBitmap colour = MakeColourBitmap(s, s, bits);
    // The mask's rows are padded to whole 16-bit words; a set bit is a clear pixel.
    const int stride = (s + 15) / 16 * 2;
    std::vector<BYTE> mask(stride * s, 0);
    if (colour) {
        auto* pixel = static_cast<DWORD*>(bits);
        for (int y = 0; y < s; ++y)
            for (int x = 0; x < s; ++x) {
                const TTrayInk ink = picture.At(x, y);
                const COLORREF c = contrast ? HighContrastInkColour(ink) : TrayInkColour(ink);
                const bool clear = ink == TTrayInk::Clear && !contrast;
                // Shown pixels are opaque, clear ones black under a set mask bit: both the
                // alpha-reading and the mask-reading shells see the same 1-bit picture.
                pixel[y * s + x] =
                    clear ? 0 : 0xFF000000u | GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c);
                if (clear)
                    mask[y * stride + x / 8] |= BYTE(0x80 >> (x % 8));
            }
    }
    const TOwnedBitmap maskBits(CreateBitmap(s, s, 1, 1, mask.data()));
    // The icon takes copies of both bitmaps.
    ICONINFO icon{TRUE, 0, 0, maskBits.get(), colour.get()};
    return TOwnedIcon(colour && maskBits ? CreateIconIndirect(&icon) : nullptr);
}

TOwnedIcon TrayPictureForShell(int image, int size) {
    return size != 16 || HighContrastOn() ? MakeTrayPictureIcon(image, size) : TOwnedIcon();
}
