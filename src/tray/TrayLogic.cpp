/*
 * Arithmetic the tray icon uses without touching windows: cutting text to a fixed field, clamping
 * a list index, placing a point in a caption cell, and spotting the echo of a key select.
 */
#include "tray/TrayLogic.h"

std::size_t CutLength(std::wstring_view s, std::size_t max) {
    if (s.size() <= max)
        return s.size();
    if (max == 0)
        return 0;
    const auto last = static_cast<unsigned>(s[max - 1]);
    const bool highSurrogate = last >= 0xD800 && last <= 0xDBFF;
    return highSurrogate ? max - 1 : max;
}

int ClampIconIndex(int index, int count) {
    return index < count ? index : count - 1;
}

TCellPoint CellPos(int x, int y, int captionHeight) {
    if (captionHeight <= 1)
        return {-1, -1};
    const int cell = captionHeight - 1;
    return {x % cell - 1, y % cell - 1};
}

bool IsKeySelectEcho(std::optional<std::uint32_t> previous, std::uint32_t time) {
    // Unsigned subtraction still gives the elapsed time across the tick count's wrap: previous
    // 0xFFFFFFF0 and time 0x10 give 0x20, 32 ms, an echo.
    return previous && time - *previous < KeySelectEchoMs;
}
