/*
 * Sends each message of the shared hidden window to the timer or menu it names.
 */
#include "ui/ToolkitWindow.h"

TToolkitWindow::TToolkitWindow() {
    OpenWindow([this](HWND h, UINT msg, WPARAM w, LPARAM l) { return WndProc(h, msg, w, l); });
}

LRESULT TToolkitWindow::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    TToolkitWindowUser* user = nullptr;
    switch (msg) {
    case WM_TIMER:
        user = Find(wParam);
        break;
    // wParam carries the item's position, so the menu's identifier comes in lParam.
    case WM_MENUCHOSEN:
        user = Find(static_cast<UINT_PTR>(lParam));
        break;
    case WM_MENUCHAR:
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
        user = Find(Tracking);
        break;
    }
    LRESULT result = 0;
    // A message no user claims, or one it declines, gets default processing.
    if (user && user->ToolkitMessage(msg, wParam, lParam, result))
        return result;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}
