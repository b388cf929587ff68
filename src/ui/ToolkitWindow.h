#pragma once
// The toolkit's one hidden window: its timers tick on it and its popup menus are tracked by it,
// so none of them needs a window of its own.
#include "ui/SharedWindow.h"

#include <windows.h>

// What a timer or a menu is told of the messages meant for it; true when it handled one, with
// its answer in result.
class TToolkitWindowUser {
public:
    virtual bool ToolkitMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;

protected:
    ~TToolkitWindowUser() = default;
};

// A timer's ticks name it by its identifier (the timer's id); a menu's drawing and keys go to
// the menu being tracked (a thread tracks one at a time), and the item chosen is posted as
// WM_MENUCHOSEN with the menu's identifier, so a menu freed before it arrives hears nothing.
class TToolkitWindow : public TSharedWindow<TToolkitWindow, TToolkitWindowUser, UINT_PTR> {
public:
    TToolkitWindow();
    // The identifier of the menu being tracked; 0 while none is.
    UINT_PTR Tracking = 0;

private:
    LRESULT WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
};

// Posted to the toolkit's window once a menu has closed on an item: the item's position plus
// one, and the menu's identifier.
constexpr UINT WM_MENUCHOSEN = WM_APP + 1;
