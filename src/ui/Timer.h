#pragma once
#include "ui/Component.h"
#include "ui/ToolkitWindow.h"

// The toolkit timer, ticking on the toolkit's shared window. Its countdown restarts only when
// the interval or the enabled state changes; setting either to the value it already has leaves a
// running countdown alone.
class TTimer : public TComponent, private TToolkitWindowUser {
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    unsigned Interval() const { return FInterval; }
    void SetInterval(unsigned ms);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);

    TNotifyEvent OnTimer;

private:
    bool ToolkitMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void UpdateTimer();
    unsigned FInterval = 1000;
    bool FEnabled = true;
    UINT_PTR FId;
};
