/*
 * Every timer takes an identifier from the shared handler when it is built and gives it back when
 * it is destroyed. The handler's window receives WM_TIMER, and a tick reaches a timer only if Find
 * still knows its identifier. Arm and Disarm keep FEnabled and ActiveCount in step with the system
 * timer.
 */
#include "timer/SimpleTimer.h"

UINT_PTR(WINAPI* SimpleTimerSetTimer)(HWND, UINT_PTR, UINT, TIMERPROC) = SetTimer;

TSimpleTimerHandler::TSimpleTimerHandler() {
    OpenWindow([this](HWND h, UINT msg, WPARAM w, LPARAM l) { return TimerWndProc(h, msg, w, l); });
}

LRESULT TSimpleTimerHandler::TimerWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_TIMER)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    // For a window timer, wParam carries the identifier passed to SetTimer.
    if (TSimpleTimer* timer = Find(wParam))
        timer->Tick();
    return 0;
}

TSimpleTimer::TSimpleTimer() : TSimpleTimer(1000, nullptr) {
}

TSimpleTimer::TSimpleTimer(std::uint32_t AInterval, TNotifyEvent AOnTimer)
    : FId(TSimpleTimerHandler::Acquire(this)), FInterval(AInterval) {
    SetOnTimer(std::move(AOnTimer));
}

TSimpleTimer::~TSimpleTimer() {
    // The system timer is killed before the identifier goes back, while the handler's window still
    // exists.
    if (FEnabled)
        Disarm(true);
    TSimpleTimerHandler::Release(FId);
}

bool TSimpleTimer::Arm() {
    // An interval of 0 never sets a system timer, so SetEnabled(true) leaves such a timer Idle.
    if (FInterval == 0)
        return false;
    // Re-arming kills the running timer first, so ActiveCount counts each timer at most once.
    if (FEnabled)
        Disarm(true);
    // Without the shared window SetTimer would make a thread timer under another identifier,
    // one that KillTimer never finds: it would tick on for good.
    TSimpleTimerHandler& handler = *TimerHandler();
    if (!handler.Handle() || !SimpleTimerSetTimer(handler.Handle(), FId, FInterval, nullptr))
        return false;
    FEnabled = true;
    ++handler.ActiveCount;
    return true;
}

// With clearEnabled false, the timer stays enabled without a system timer: Suspended.
bool TSimpleTimer::Disarm(bool clearEnabled) {
    if (clearEnabled)
        FEnabled = false;
    TSimpleTimerHandler& handler = *TimerHandler();
    const bool killed = KillTimer(handler.Handle(), FId) != FALSE;
    // The guard keeps the count from wrapping below zero.
    if (killed && handler.ActiveCount > 0)
        --handler.ActiveCount;
    return killed;
}

void TSimpleTimer::SetEnabled(bool value) {
    if (value)
        Arm();
    else
        Disarm(true);
}

void TSimpleTimer::SetInterval(std::uint32_t value) {
    if (value == FInterval)
        return;
    FInterval = value;
    if (!FEnabled)
        return;
    // A new nonzero interval restarts the system timer with it; an interval of 0 suspends the
    // timer.
    if (value != 0)
        Arm();
    else
        Disarm(false);
}

void TSimpleTimer::SetOnTimer(TNotifyEvent value) {
    FOnTimer = std::move(value);
    if (!FOnTimer && FEnabled)
        Disarm(false);
}

void TSimpleTimer::Tick() {
    // The timer is disabled before the callback runs, so the callback can enable it again.
    if (AutoDisable)
        Disarm(true);
    // The callback may change or free this timer, so nothing of it is touched afterwards.
    if (FOnTimer) {
        // The copy keeps the callable alive even if the callback replaces FOnTimer.
        const TNotifyEvent callback = FOnTimer;
        callback(this);
    }
}
