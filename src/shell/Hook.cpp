#include "shell/Hook.h"

#include "ui/Owners.h"

namespace {

// The system calls the hook without a context, so its state lives here, owned.
struct TWheelHookState {
    TOwnedHook Hook;
    HWND Target = nullptr;
    TIconBounds Icon;
    TTrayWheel Wheel;
};
TWheelHookState State;

// Lets the chain see every event first, then swallows vertical wheel events over the icon.
LRESULT CALLBACK WheelHookProc(int nCode, WPARAM wParam, LPARAM lParam) {
    LRESULT result = CallNextHookEx(State.Hook.get(), nCode, wParam, lParam);
    // The record is only defined for an action, and only moves and turns ask where the icon is.
    if (nCode != HC_ACTION || (wParam != WM_MOUSEMOVE && wParam != WM_MOUSEWHEEL))
        return result;
    const auto* event = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
    const RECT icon = State.Icon();
    const TTrayWheelPosts posts =
        State.Wheel.Event(nCode, wParam, event->mouseData, {event->pt.x, event->pt.y},
                          {icon.left, icon.top, icon.right, icon.bottom});
    for (int i = 0; i < posts.Count; ++i)
        PostMessageW(State.Target, posts.Message, 0, 0);
    if (posts.Left)
        PostMessageW(State.Target, WM_TRAYPOINTEROFF, 0, 0);
    return posts.Swallow ? -1 : result;
}

} // namespace

void InstallWheelHook(HWND target, TIconBounds icon) {
    State.Target = target;
    State.Icon = std::move(icon);
    State.Wheel.Reset();
    State.Hook.reset();
    State.Hook.reset(SetWindowsHookExW(WH_MOUSE_LL, WheelHookProc, GetModuleHandleW(nullptr), 0));
}

void RemoveWheelHook() {
    State.Hook.reset();
}

HHOOK WheelHook() {
    return State.Hook.get();
}

HWND WheelTarget() {
    return State.Target;
}
