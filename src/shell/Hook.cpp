#include "shell/Hook.h"

#include "ui/Owners.h"

namespace {

// The system calls the hook without a context, so its state lives here, owned.
struct TWheelHookState {
    TOwnedHook Hook;
    HWND Target = nullptr;
    TTrayWheel Wheel;
};
TWheelHookState State;

// Lets the chain see every event first, then swallows vertical wheel events.
LRESULT CALLBACK WheelHookProc(int nCode, WPARAM wParam, LPARAM lParam) {
    LRESULT result = CallNextHookEx(State.Hook.get(), nCode, wParam, lParam);
    if (nCode < 0)
        return result;
    // The record is only defined for an action.
    const DWORD mouseData =
        nCode == HC_ACTION ? reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam)->mouseData : 0;
    const TTrayWheelPosts posts = State.Wheel.Event(nCode, wParam, mouseData);
    for (int i = 0; i < posts.Count; ++i)
        PostMessageW(State.Target, posts.Message, 0, 0);
    return posts.Swallow ? -1 : result;
}

} // namespace

void InstallWheelHook(HWND target) {
    State.Target = target;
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
