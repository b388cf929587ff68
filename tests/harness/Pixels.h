/*
 * Turns GDI bitmaps into one COLORREF per pixel, top row first, so tests can compare what was
 * drawn. BitmapPixels asks GDI for a 32-bit top-down copy of the bitmap and repacks each pixel
 * into COLORREF order. ReadIcon reads an icon's colour and mask bitmaps through it. PrintedClient
 * has a window print its client area into a screen-compatible bitmap and then reads that bitmap
 * the same way.
 */
#pragma once
// A bitmap's pixels as tests compare them: one colour per pixel, top row first.
#include <windows.h>

#include <vector>

inline std::vector<COLORREF> BitmapPixels(HBITMAP bitmap, int width, int height) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = width;
    // A negative height asks for top-down rows, so element 0 is the top-left pixel.
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    // At 32 bits per pixel, rows need no padding, so width times height DWORDs hold the whole
    // image.
    std::vector<DWORD> raw(size_t(width) * height);
    const HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, height, raw.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    std::vector<COLORREF> pixels;
    pixels.reserve(raw.size());
    for (const DWORD p : raw)
        pixels.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    return pixels;
}

// An icon's colour pixels and its mask, top row first.
struct TIconPixels {
    int Size = 0;
    std::vector<COLORREF> Colour;
    std::vector<bool> Clear;
};

inline TIconPixels ReadIcon(HICON icon) {
    TIconPixels pixels;
    ICONINFO info{};
    if (!GetIconInfo(icon, &info))
        return pixels;
    BITMAP bm{};
    GetObjectW(info.hbmMask, sizeof(bm), &bm);
    // The icon is read as a square, with the mask's width as its side.
    const int s = pixels.Size = bm.bmWidth;
    pixels.Colour = BitmapPixels(info.hbmColor, s, s);
    for (const COLORREF m : BitmapPixels(info.hbmMask, s, s))
        pixels.Clear.push_back(m != 0);
    // GetIconInfo hands back new bitmaps that the caller must delete.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return pixels;
}

// What a window draws of its client area when asked to print it.
inline std::vector<COLORREF> PrintedClient(HWND window, int width, int height) {
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageW(window, WM_PRINTCLIENT, WPARAM(dc), PRF_CLIENT | PRF_ERASEBKGND);
    // The bitmap is selected out of the DC before it is read, because GetDIBits requires a bitmap
    // that is not selected into any DC.
    SelectObject(dc, old);
    DeleteDC(dc);
    std::vector<COLORREF> pixels = BitmapPixels(bitmap, width, height);
    DeleteObject(bitmap);
    return pixels;
}
