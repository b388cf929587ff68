#pragma once
// Window-free arithmetic of the tray icon: text cutting, index clamping, icon cells, key selects.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// How many units of s fit in max without splitting a surrogate pair at the cut.
std::size_t CutLength(std::wstring_view s, std::size_t max);

// An index at or past the end of a list of count images names its last image; below 0 it
// is passed on as it is.
int ClampIconIndex(int index, int count);

struct TCellPoint {
    int X;
    int Y;
};

// A client point's place inside a square cell of captionHeight - 1 pixels, counted from -1.
// A caption of 1 pixel or less leaves no positive cell; every point then lies at (-1, -1).
TCellPoint CellPos(int x, int y, int captionHeight);

// One press of Enter on a focused icon can reach the program as two key selects, sent by the
// shell for that one keystroke, milliseconds apart; a second press of a person's own needs the
// key released and pressed again, which takes longer. A select that close after the previous
// one (by their message times, the system's tick count, which wraps around) is its echo.
constexpr std::uint32_t KeySelectEchoMs = 100;
bool IsKeySelectEcho(std::optional<std::uint32_t> previous, std::uint32_t time);
