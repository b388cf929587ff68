#pragma once
#include "ui/Controls.h"

struct TUpDownParams {
    RECT Bounds{};
    int Min = 0;
    int Max = 100;
    int Position = 0;
    bool ArrowKeys = true;
    bool TabStop = true;
    // Not shown: what a screen reader reads as the control's name.
    std::wstring AccessibleName;
};

// The platform's vertical up-down control: two arrow buttons, no attached edit field, no
// wrap-around. It moves its own position by one step and then raises OnClick. It shows the
// keyboard focus with a focus rectangle, which the system's control does not draw.
class TUpDown : public TWinControl {
public:
    TUpDown(TComponent* AOwner, TWinControl* parent, const TUpDownParams& params);

    int Position() const;
    void SetPosition(int value);

    TNotifyEvent OnClick;

protected:
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void DrawFocus();
};
