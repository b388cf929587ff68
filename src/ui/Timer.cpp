#include "ui/Timer.h"

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), FId(TToolkitWindow::Acquire(this)) {
    UpdateTimer();
}

TTimer::~TTimer() {
    KillTimer(TToolkitWindow::Instance()->Handle(), FId);
    TToolkitWindow::Release(FId);
}

bool TTimer::ToolkitMessage(UINT msg, WPARAM, LPARAM, LRESULT& result) {
    if (msg != WM_TIMER)
        return false;
    result = 0;
    // The handler may free the timer: nothing of it is touched afterwards.
    if (OnTimer)
        OnTimer(this);
    return true;
}

void TTimer::SetInterval(unsigned ms) {
    if (ms == FInterval)
        return;
    FInterval = ms;
    UpdateTimer();
}

void TTimer::SetEnabled(bool value) {
    if (value == FEnabled)
        return;
    FEnabled = value;
    UpdateTimer();
}

void TTimer::UpdateTimer() {
    // Without the window SetTimer would make a thread timer that KillTimer never finds.
    const HWND window = TToolkitWindow::Instance()->Handle();
    if (!window)
        return;
    KillTimer(window, FId);
    if (FEnabled && FInterval != 0)
        SetTimer(window, FId, FInterval, nullptr);
}
