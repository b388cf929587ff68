// The shared callback window and the mouse half of the icon: the callback table, clicks and
// double-clicks, the automatic popup and leaving the icon.
#include "tray/TrayIcon.h"

#include "timer/SimpleTimer.h"
#include "tray/TrayLogic.h"
#include "ui/Application.h"
#include "ui/Controls.h"
#include "ui/Dpi.h"

#include <windowsx.h>

#include <utility>

TTrayPlatform TrayPlatform;

const UINT WM_TASKBARCREATED = RegisterWindowMessageW(L"TaskbarCreated");

TTrayIconHandler* TrayHandler() {
    return TTrayIconHandler::Instance();
}

UINT AcquireTrayHandler(TTrayIcon* icon) {
    return TTrayIconHandler::Acquire(icon);
}

void ReleaseTrayHandler(UINT id) {
    TTrayIconHandler::Release(id);
}

TTrayIconHandler::TTrayIconHandler() {
    OpenWindow(
        [this](HWND h, UINT msg, WPARAM w, LPARAM l) { return HandleIconMessage(h, msg, w, l); });
}

LRESULT TTrayIconHandler::HandleIconMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_TRAYCALLBACK:
        // The shell sends its callbacks, and a sent message is taken wherever this thread waits:
        // inside a shell call of its own, or inside Wine's handling of an X event, which reads
        // no further X event until it returns. A menu opened there would starve for input, so
        // every callback is handled from the queue, in the thread's own loop, in arrival order.
        if (InSendMessageEx(nullptr) & (ISMEX_SEND | ISMEX_NOTIFY)) {
            PostMessageW(hwnd, msg, wParam, lParam);
            return 0;
        }
        // Version 4 puts the event and the icon's identifier in lParam (the identifier's low word:
        // identifiers are counted from 1 and a process makes far fewer icons than that) and the
        // anchor point in wParam; the older versions the identifier in wParam and the event in
        // lParam. Each icon takes only the form of the version the shell took for it.
        if (const UINT v4Id = HIWORD(lParam)) {
            TTrayIcon* icon = Find(v4Id);
            const POINT anchor{GET_X_LPARAM(wParam), GET_Y_LPARAM(wParam)};
            if (icon && icon->FShellVersion == NOTIFYICON_VERSION_4)
                icon->HandleCallback(LOWORD(lParam), &anchor);
        } else if (TTrayIcon* icon = Find(static_cast<UINT>(wParam));
                   icon && icon->FShellVersion != NOTIFYICON_VERSION_4) {
            icon->HandleCallback(static_cast<UINT>(lParam), nullptr);
        }
        return 0;
    // The display's scale may have changed, and with it the size the shell shows icons at.
    case WM_DPICHANGED:
    case WM_SETTINGCHANGE:
    case WM_DISPLAYCHANGE:
        ForEachItem([](TTrayIcon* icon) { icon->FollowShellIconSize(); });
        break;
    // The shared window outlives closing, log-off questions and stray destroy requests.
    case WM_DESTROY:
    case WM_CLOSE:
    case WM_QUERYENDSESSION:
    case WM_QUIT:
    case WM_ENDSESSION:
    case WM_NCDESTROY:
        return 1;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

bool TTrayIcon::Alive(UINT id) {
    return TrayHandler() && TrayHandler()->Find(id);
}

void TTrayIcon::HandleCallback(UINT notification, const POINT* anchor) {
    const UINT id = FIconID;
    const auto raise = [this](const TNotifyEvent& event) {
        if (event)
            event(this);
    };
    switch (notification) {
    case NIN_BALLOONSHOW:
        return raise(OnBalloonHintShow);
    case NIN_BALLOONHIDE:
        return raise(OnBalloonHintHide);
    case NIN_BALLOONTIMEOUT:
        return raise(OnBalloonHintTimeout);
    case NIN_BALLOONUSERCLICK:
        return raise(OnBalloonHintClick);
    }
    if (!Enabled)
        return;
    const TShiftState shift = KeyboardShiftState(TrayPlatform.KeyState);
    POINT at{};
    TrayPlatform.CursorPos(&at);
    if (anchor && HandleVersion4(notification, *anchor, shift, at))
        return;
    const bool win2000 = FBehavior == bhWin2000;
    switch (notification) {
    case WM_MOUSEMOVE: {
        // Recorded first: where the icon is, for a shell that cannot say, follows from it, and
        // the enter's handler may start watching the pointer against it at once. Version 4 tells
        // where the pointer was over the icon; the cursor may have gone on by the time the
        // callback is handled.
        const POINT over = anchor ? *anchor : at;
        LastMoveX = over.x;
        LastMoveY = over.y;
        if (FWantEnterExitEvents && FDidExit) {
            DoMouseEnter();
            if (!Alive(id))
                return;
            FDidExit = false;
        }
        DoMouseMove(shift, at.x, at.y);
        return;
    }
    case WM_LBUTTONDOWN:
        return LeftButtonDown(shift | ssLeft, at);
    case WM_LBUTTONUP:
        return LeftButtonUp(shift | ssLeft, at);
    case WM_LBUTTONDBLCLK:
        return LeftDoubleClick();
    case WM_RBUTTONDOWN:
        return RightButtonDown(shift | ssRight, at);
    case WM_RBUTTONUP:
        if (!win2000)
            DoMouseUp(mbRight, shift | ssRight, at.x, at.y);
        return;
    case WM_CONTEXTMENU:
    case NIN_SELECT:
    case NIN_KEYSELECT:
        if (win2000)
            DoMouseUp(mbRight, shift | ssRight, at.x, at.y);
        return;
    case WM_MBUTTONDOWN:
        return DoMouseDown(mbMiddle, shift | ssMiddle, at.x, at.y);
    case WM_MBUTTONUP:
        return DoMouseUp(mbMiddle, shift | ssMiddle, at.x, at.y);
    }
}

// Version 4 follows a left release with NIN_SELECT and a right release with WM_CONTEXTMENU, for
// the mouse's events already raised; from the keyboard it sends NIN_KEYSELECT for Enter or Space
// and WM_CONTEXTMENU alone for Shift+F10 or the Menu key, both at the icon's corner.
bool TTrayIcon::HandleVersion4(UINT notification, POINT anchor, TShiftState shift, POINT at) {
    switch (notification) {
    case WM_RBUTTONUP:
        FRightReleased = true;
        return true;
    case WM_CONTEXTMENU:
        if (std::exchange(FRightReleased, false))
            DoMouseUp(mbRight, shift | ssRight, at.x, at.y);
        else if (OnKeyMenu)
            OnKeyMenu(this, anchor.x, anchor.y);
        return true;
    case NIN_SELECT:
        return true;
    case NIN_KEYSELECT: {
        const auto time = static_cast<std::uint32_t>(TrayPlatform.MessageTime());
        const bool echo = IsKeySelectEcho(FLastKeySelect, time);
        FLastKeySelect = time;
        if (!echo && OnKeySelect)
            OnKeySelect(this, anchor.x, anchor.y);
        return true;
    }
    }
    return false;
}

// Every step after an event handler first makes sure the handler has not freed the icon.
void TTrayIcon::LeftButtonDown(TShiftState shift, POINT at) {
    const UINT id = FIconID;
    if (OnDblClick) {
        ClickTimer->SetInterval(GetDoubleClickTime());
        ClickTimer->SetEnabled(true);
    }
    DoMouseDown(mbLeft, shift, at.x, at.y);
    if (!Alive(id))
        return;
    FClickStart = true;
    if (LeftPopup)
        AutoPopup();
}

void TTrayIcon::LeftButtonUp(TShiftState shift, POINT at) {
    const UINT id = FIconID;
    if (FClickStart)
        FClickReady = true;
    if (FClickStart && !ClickTimer->Enabled()) {
        FClickStart = false;
        FClickReady = false;
        DoClick();
        if (!Alive(id))
            return;
    }
    FClickStart = false;
    DoMouseUp(mbLeft, shift, at.x, at.y);
}

void TTrayIcon::LeftDoubleClick() {
    const UINT id = FIconID;
    FClickReady = false;
    IsDblClick = true;
    DoDblClick();
    if (Alive(id) && PopupMenu && PopupMenu->AutoPopup() && !LeftPopup)
        PopupMenu->ClickDefaultItem();
}

void TTrayIcon::RightButtonDown(TShiftState shift, POINT at) {
    const UINT id = FIconID;
    DoMouseDown(mbRight, shift, at.x, at.y);
    if (Alive(id))
        AutoPopup();
}

void TTrayIcon::AutoPopup() {
    if (!PopupMenu || !PopupMenu->AutoPopup())
        return;
    SetForegroundWindow(IconData.hWnd);
    PopupAtCursor();
}

void TTrayIcon::PopupAtCursor() {
    POINT at{};
    if (TrayPlatform.CursorPos(&at))
        Popup(at.x, at.y);
}

void TTrayIcon::Popup(int X, int Y) {
    const UINT id = FIconID;
    if (!PopupMenu)
        return;
    SetForegroundWindow(IconData.hWnd);
    if (Application)
        Application->ProcessMessages();
    // The messages just handled may have freed the icon, taken its menu or ended the program.
    if (!Alive(id) || !PopupMenu || (Application && Application->Terminated()))
        return;
    PopupMenu->SetPopupComponent(this);
    const HWND owner = OwnerHandle();
    PopupMenu->Popup(X, Y);
    // Lets the owner's thread leave the menu mode cleanly once the menu has closed.
    if (owner)
        PostMessageW(owner, WM_NULL, 0, 0);
}

void TTrayIcon::ClickTimerTick(TObject*) {
    ClickTimer->SetEnabled(false);
    const bool click = !IsDblClick && FClickReady;
    IsDblClick = false;
    if (click) {
        FClickReady = false;
        DoClick();
    }
}

void TTrayIcon::DoClick() {
    if (OnClick)
        OnClick(this);
}
void TTrayIcon::DoDblClick() {
    if (OnDblClick)
        OnDblClick(this);
}
void TTrayIcon::DoCycle(int NextIndex) {
    if (OnCycle)
        OnCycle(this, NextIndex);
}
void TTrayIcon::DoMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
}
void TTrayIcon::DoMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
}
void TTrayIcon::DoMouseMove(TShiftState Shift, int X, int Y) {
    if (OnMouseMove)
        OnMouseMove(this, Shift, X, Y);
}
void TTrayIcon::DoMouseEnter() {
    if (OnMouseEnter)
        OnMouseEnter(this);
}
void TTrayIcon::DoMouseExit() {
    if (OnMouseExit)
        OnMouseExit(this);
}
