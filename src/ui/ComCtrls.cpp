/*
 * Wraps the system's up-down control in a toolkit control. The constructor readies the control
 * class, creates and subclasses the window through CreateHandle, then sets its size, range and
 * position. Clicks come back as CN_VSCROLL from the parent. After each system paint the control
 * draws its own focus rectangle, and it repaints whenever focus or cues change.
 */
#include "ui/ComCtrls.h"

#include <commctrl.h>

TUpDown::TUpDown(TComponent* AOwner, TWinControl* parent, const TUpDownParams& params)
    : TWinControl(AOwner) {
    const INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&init);
    TCreateParams create;
    create.WinClassName = UPDOWN_CLASSW;
    create.SystemClass = true;
    create.Style = WS_CHILD | WS_VISIBLE | (params.ArrowKeys ? UDS_ARROWKEYS : 0) |
                   (params.TabStop ? WS_TABSTOP : 0);
    create.Bounds = params.Bounds;
    create.Caption = params.AccessibleName;
    create.WndParent = parent->Handle();
    CreateHandle(create);
    // Some versions of the control narrow themselves to a default width on creation.
    const RECT r = ScaleFrom96(params.Bounds, Dpi());
    SetWindowPos(Handle(), nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The 32-bit message takes Min in wParam and Max in lParam, so ranges wider than 16 bits are
    // kept.
    Perform(UDM_SETRANGE32, WPARAM(params.Min), LPARAM(params.Max));
    SetPosition(params.Position);
}

int TUpDown::Position() const {
    return static_cast<int>(SendMessageW(Handle(), UDM_GETPOS32, 0, 0));
}

void TUpDown::SetPosition(int value) {
    SendMessageW(Handle(), UDM_SETPOS32, 0, LPARAM(value));
}

void TUpDown::DrawFocus() {
    if (GetFocus() != Handle() || FocusCuesHidden())
        return;
    RECT r;
    GetClientRect(Handle(), &r);
    InflateRect(&r, -1, -1);
    const TWindowDC dc(Handle());
    DrawFocusRect(dc.Get(), &r);
}

LRESULT TUpDown::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case CN_VSCROLL:
        // Only SB_THUMBPOSITION raises OnClick, so each step is reported once; the other scroll
        // codes end here without an event.
        if (LOWORD(wParam) == SB_THUMBPOSITION && OnClick)
            OnClick(this);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_UPDATEUISTATE: {
        const LRESULT result = TWinControl::WndProc(msg, wParam, lParam);
        // The whole window is erased and repainted, so a focus rectangle drawn earlier does not
        // linger.
        InvalidateRect(Handle(), nullptr, TRUE);
        return result;
    }
    case WM_PAINT: {
        const LRESULT result = TWinControl::WndProc(msg, wParam, lParam);
        DrawFocus();
        return result;
    }
    }
    return TWinControl::WndProc(msg, wParam, lParam);
}
