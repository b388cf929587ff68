#pragma once
// A person's own mouse and keyboard under Wine: X events made by xdotool on the display Wine
// draws on, read by the X connection of the process whose window is under the pointer (or has
// the X focus). SendInput from inside Wine enters at Windows' own level and never takes that road.
#include <windows.h>

#include <string>

namespace hx::e2e {

// Runs xdotool with the arguments (L"mousemove 10 20", L"click 3", L"key Up") and waits until it
// has ended: Wine starts a Unix program but cannot wait for it, so the shell around it leaves
// its exit status in a file. Whether xdotool ran and succeeded.
bool XInput(const std::wstring& arguments);

// The X pointer moved to a screen point (the virtual desktop covers the X screen from 0,0).
inline bool XMoveTo(POINT p) {
    return XInput(L"mousemove " + std::to_wstring(p.x) + L" " + std::to_wstring(p.y));
}

// A press and release of an X button (1 left, 3 right, 4 and 5 one wheel notch up and down)
// where the X pointer is.
inline bool XClick(int button) {
    return XInput(L"click " + std::to_wstring(button));
}

// A key pressed and released (an X key name: L"Up", L"Return"). Keys go to the X window under
// the pointer while the X focus is the virtual desktop's, whose windows are all its children;
// with no window manager nothing else keeps it there, and a focus Wine left on another window
// (the taskbar's) takes them all.
inline bool XKey(const std::wstring& name) {
    return XInput(L"search --name 'Wine desktop' windowfocus") && XInput(L"key " + name);
}

} // namespace hx::e2e
