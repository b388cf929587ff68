#include "ui/StdCtrls.h"

#include "ui/Styles.h"
#include "ui/SystemLibrary.h"

#include <windowsx.h>

TCheckBox::TCheckBox(TComponent* AOwner, TWinControl* parent, const TCheckBoxParams& params)
    : TWinControl(AOwner) {
    TCreateParams create;
    create.WinClassName = L"BUTTON";
    create.SystemClass = true;
    // Not an automatic box: the tick changes in one place, SetChecked, for users and code alike.
    create.Style = WS_CHILD | WS_VISIBLE | BS_CHECKBOX | (params.TabStop ? WS_TABSTOP : 0);
    create.Bounds = params.Bounds;
    create.Caption = params.Caption;
    create.WndParent = parent->Handle();
    CreateHandle(create);
    // A themed box draws its caption in the theme's colour, unreadable on a dark face. Unthemed
    // for good where a style is chosen: high contrast, which sets the style aside, may end
    // while the box lives. Windows 2000 has no themes, nor the library that switches them off.
    using TSetWindowTheme = HRESULT(WINAPI*)(HWND, LPCWSTR, LPCWSTR);
    static const auto setWindowTheme =
        SystemFunction<TSetWindowTheme>(L"uxtheme.dll", "SetWindowTheme");
    if (TStyleManager::IsStyleChosen() && setWindowTheme)
        setWindowTheme(Handle(), L"", L"");
}

void TCheckBox::SetChecked(bool value) {
    if (value == FChecked)
        return;
    FChecked = value;
    Perform(BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED);
    if (OnClick)
        OnClick(this);
}

LRESULT TCheckBox::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case CN_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED)
            SetChecked(!FChecked);
        return 0;
    case CN_CTLCOLORSTATIC:
    case CN_CTLCOLORBTN:
        return TStyleManager::PaintControlColors(HDC(wParam));
    }
    return TWinControl::WndProc(msg, wParam, lParam);
}

TLabel::TLabel(TComponent* AOwner, TWinControl* parent, const TLabelParams& params)
    : TWinControl(AOwner), FCaption(params.Caption), FAutoHeight(params.AutoHeight),
      FShowsFormFocus(params.ShowsFormFocus) {
    FDrawFlags = (params.Alignment == TAlignment::RightJustify ? DT_RIGHT : DT_LEFT) |
                 (params.CenterVertically ? DT_VCENTER | DT_SINGLELINE : 0) |
                 (params.ShowAccelChar ? 0 : DT_NOPREFIX) |
                 (params.EndEllipsis ? DT_SINGLELINE | DT_END_ELLIPSIS : 0);
    TCreateParams create;
    create.WinClassName = L"TLabel";
    create.Style = WS_CHILD | WS_VISIBLE;
    create.Bounds = params.Bounds;
    create.Caption = params.Caption;
    create.WndParent = parent->Handle();
    CreateHandle(create);
}

void TLabel::SetCaption(const std::wstring& caption) {
    if (caption == FCaption)
        return;
    FCaption = caption;
    if (FAccessibleName.empty())
        SetText(caption);
    InvalidateRect(Handle(), nullptr, TRUE);
}

void TLabel::SetAccessibleName(const std::wstring& name) {
    if (name == FAccessibleName)
        return;
    FAccessibleName = name;
    SetText(name.empty() ? FCaption : name);
}

bool TLabel::FormHasVisibleFocus() const {
    return FShowsFormFocus && GetFocus() == GetAncestor(Handle(), GA_ROOT) && !FocusCuesHidden();
}

void TLabel::FitHeightTo(HFONT font) {
    TEXTMETRICW metrics{};
    {
        const TWindowDC dc(Handle());
        const TSelectedObject selected(dc.Get(), font);
        GetTextMetricsW(dc.Get(), &metrics);
    }
    RECT r{};
    GetWindowRect(Handle(), &r);
    SetWindowPos(Handle(), nullptr, 0, 0, r.right - r.left, metrics.tmHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TLabel::Paint() {
    const TPaintDC paint(Handle());
    const HDC dc = paint.Get();
    RECT r;
    GetClientRect(Handle(), &r);
    FillRect(dc, &r, TStyleManager::FaceBrush());
    SetTextColor(dc, TStyleManager::Colors().Text);
    SetBkMode(dc, TRANSPARENT);
    {
        // The font goes back before the frame is drawn and the painting ends.
        const TSelectedObject font(dc, FontHandle());
        DrawTextW(dc, FCaption.c_str(), static_cast<int>(FCaption.size()), &r, FDrawFlags);
    }
    // The system's dotted frame inverts what it covers, so it shows on any face.
    if (FormHasVisibleFocus())
        DrawFocusRect(dc, &r);
}

void TLabel::DoMouseDown(TMouseButton button, LPARAM lParam) {
    if (!OnMouseDown)
        return;
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(Handle(), &p);
    OnMouseDown(this, button, KeyboardShiftState(), p.x, p.y);
}

LRESULT TLabel::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
        SetCapture(Handle());
        DoMouseDown(mbLeft, lParam);
        return 0;
    case WM_RBUTTONDOWN:
        DoMouseDown(mbRight, lParam);
        return 0;
    case WM_MBUTTONDOWN:
        DoMouseDown(mbMiddle, lParam);
        return 0;
    case WM_LBUTTONUP: {
        // A click is a press and release of the left button both on the label.
        const bool captured = GetCapture() == Handle();
        ReleaseCapture();
        RECT r;
        GetClientRect(Handle(), &r);
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (captured && PtInRect(&r, p) && OnClick)
            OnClick(this);
        return 0;
    }
    case WM_SETFONT:
        if (FAutoHeight)
            FitHeightTo(HFONT(wParam));
        InvalidateRect(Handle(), nullptr, TRUE);
        return 0;
    }
    return TWinControl::WndProc(msg, wParam, lParam);
}
