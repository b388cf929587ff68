// Draws every tray picture of one size, 0 to 100 and the mute sign, as the program makes them
// into icons, on a dark and on a light taskbar colour, and writes the sheet as a PPM image:
//   TrayPictureSheet.exe SIZE OUT.ppm
// scripts/screenshots enlarges it for the README.
#include "ui/Owners.h"
#include "window/TrayPicture.h"
#include "window/TrayPictureIcon.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    const int size = std::atoi(argv[1]), columns = 17, gap = size / 4;
    const int rows = (TrayMuteImage + columns) / columns;
    const int width = columns * (size + gap) + gap, half = rows * (size + gap) + gap;
    const int height = 2 * half;
    void* bits = nullptr;
    const TOwnedBitmap sheet = MakeColourBitmap(width, height, bits);
    const TOwnedMemoryDC dc(CreateCompatibleDC(nullptr));
    if (!sheet || !dc)
        return 1;
    const TSelectedObject selected(dc.get(), sheet.get());
    // The taskbar colours of the dark and the light system theme.
    const COLORREF backgrounds[2] = {RGB(32, 32, 32), RGB(238, 238, 238)};
    for (int part = 0; part < 2; ++part) {
        const TOwnedBrush brush(CreateSolidBrush(backgrounds[part]));
        const RECT area{0, part * half, width, (part + 1) * half};
        FillRect(dc.get(), &area, brush.get());
        for (int image = 0; image <= TrayMuteImage; ++image) {
            const TOwnedIcon icon(MakeTrayPictureIcon(image, size));
            DrawIconEx(dc.get(), gap + image % columns * (size + gap),
                       part * half + gap + image / columns * (size + gap), icon.get(), size, size,
                       0, nullptr, DI_NORMAL);
        }
    }
    GdiFlush();
    FILE* out = std::fopen(argv[2], "wb");
    if (!out)
        return 1;
    std::fprintf(out, "P6 %d %d 255\n", width, height);
    const auto* pixel = static_cast<const DWORD*>(bits);
    std::vector<unsigned char> row;
    for (int i = 0; i < width * height; ++i) {
        const DWORD p = pixel[i];
        row = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
               static_cast<unsigned char>(p)};
        std::fwrite(row.data(), 1, row.size(), out);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
