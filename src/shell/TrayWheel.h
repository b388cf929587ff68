#pragma once
// What the low-level mouse events seen while the cursor is over the tray icon mean: pure, so the
// notch rule, the sign handling and the icon's bounds are tested natively.
#include "desktop/Geometry.h"
#include "ui/WheelNotches.h"

#include <cstdint>

// Private messages to the main window, all with zero parameters: one volume step each, and the
// pointer gone off the icon.
constexpr std::uint32_t WM_TRAYWHEELUP = 1125;
constexpr std::uint32_t WM_TRAYWHEELDOWN = 1126;
constexpr std::uint32_t WM_TRAYPOINTEROFF = 1128;

// What one hook call asks for: Count posts of Message (none when Count is 0), whether the event
// is kept from the window under the cursor, and whether the pointer is now seen off the icon.
struct TTrayWheelPosts {
    std::uint32_t Message = 0;
    int Count = 0;
    bool Swallow = false;
    bool Left = false;
};

// A vertical wheel event whose own point lies on the icon is swallowed, and steps by the wheel's
// whole notches, the rule the window's own wheel follows. A move or a turn anywhere else passes
// on untouched and tells, once, that the pointer left: the exit is known from the pointer's own
// moves, before any poll could see it, and a turn just off the icon goes to what is there.
class TTrayWheel {
public:
    // A hook call: its code, the mouse message, the record's mouseData and point, and the icon's
    // bounds on the screen at that moment.
    TTrayWheelPosts Event(std::int32_t code, std::uintptr_t mouseMessage, std::uint32_t mouseData,
                          TPoint at, const TRect& icon);
    // The cursor came onto the icon anew: a part of a notch turned on an earlier visit does not
    // count, and a new exit is to be told.
    void Reset() {
        FNotches.Reset();
        FLeft = false;
    }

private:
    TWheelNotches FNotches;
    bool FLeft = false;
};
