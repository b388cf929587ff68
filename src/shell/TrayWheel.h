#pragma once
// What the low-level mouse events over the tray icon mean: pure, so the notch rule and the sign
// handling are tested natively.
#include "ui/WheelNotches.h"

#include <cstdint>

// Private messages to the main window, both with zero parameters: one volume step each.
constexpr std::uint32_t WM_TRAYWHEELUP = 1125;
constexpr std::uint32_t WM_TRAYWHEELDOWN = 1126;

// What one hook call asks for: Count posts of Message (none when Count is 0), and whether the
// event is kept from the window under the cursor.
struct TTrayWheelPosts {
    std::uint32_t Message = 0;
    int Count = 0;
    bool Swallow = false;
};

// Every vertical wheel event over the icon is swallowed; the steps follow the wheel's whole
// notches, the rule the window's own wheel follows.
class TTrayWheel {
public:
    // A hook call: its code, the mouse message and the record's mouseData.
    TTrayWheelPosts Event(std::int32_t code, std::uintptr_t mouseMessage, std::uint32_t mouseData);
    // The cursor left the icon: a part of a notch turned there does not count on the next visit.
    void Reset() { FNotches.Reset(); }

private:
    TWheelNotches FNotches;
};
