/*
 * Decides from one hook call what the low-level mouse hook should post and whether it swallows the
 * event, using no Windows calls. The constants have the values of HC_ACTION, WM_MOUSEMOVE and
 * WM_MOUSEWHEEL. FLeft makes sure an exit is told only once per visit to the icon.
 */
#include "shell/TrayWheel.h"

namespace {

constexpr std::int32_t HookAction = 0;
constexpr std::uintptr_t MouseMoveMessage = 0x200;
constexpr std::uintptr_t MouseWheelMessage = 0x20A;

// Right and bottom edges lie outside, as with a RECT.
bool Inside(TPoint p, const TRect& r) {
    return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

} // namespace

TTrayWheelPosts TTrayWheel::Event(std::int32_t code, std::uintptr_t mouseMessage,
                                  std::uint32_t mouseData, TPoint at, const TRect& icon) {
    if (code != HookAction)
        return {};
    if (mouseMessage != MouseMoveMessage && mouseMessage != MouseWheelMessage)
        return {};
    // Off the icon, the partial notch is dropped; Left is true only on the first such event after
    // Reset.
    if (!Inside(at, icon)) {
        FNotches.Reset();
        const bool first = !FLeft;
        FLeft = true;
        return {0, 0, false, first};
    }
    if (mouseMessage == MouseMoveMessage)
        return {};
    // The delta is the high word read as signed 16 bits: 0xFF88 is -120, not 65416.
    const auto delta = static_cast<std::int16_t>(static_cast<std::uint16_t>(mouseData >> 16));
    // Only whole notches come back, with a positive count meaning up; a partial turn gives 0.
    const int notches = FNotches.Add(delta);
    if (notches > 0)
        return {WM_TRAYWHEELUP, notches, true};
    if (notches < 0)
        return {WM_TRAYWHEELDOWN, -notches, true};
    // A turn of less than a notch still goes no further than the hook, though it posts nothing.
    return {0, 0, true};
}
