#pragma once
// Mouse events through the system's input queue, each carrying the screen point it happens at.
#include <windows.h>

// One event at p (a move, a press, a release or a wheel turn; flags without the move flags).
// The point travels with the event, as it does with a real mouse's: under Wine a busy process
// can hand the server an older pointer position after a move, and an event that took the
// cursor's position would then land where the pointer was seconds ago.
inline void MouseAt(POINT p, DWORD flags, DWORD data = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(p.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(p.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.mouseData = data;
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof(INPUT));
}
