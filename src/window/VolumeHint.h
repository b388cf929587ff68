#pragma once
// The volume hint beside the taskbar, on the toolkit's hint window and a toolkit timer that
// hides it 3 seconds after it was first shown.
#include "desktop/Geometry.h"
#include "ui/HintWindow.h"
#include "ui/Timer.h"

#include <optional>
#include <string>

// Measures the text on the hint window, places it by the taskbar with the previous hint's
// size, or beside the icon where the shell shows the icon off the taskbar, shows it and starts
// the timer. A timer already counting keeps its countdown.
void ShowHintBesideTaskbarAt(THintWindow& hint, TTimer& timer, const std::wstring& text,
                             TPoint cursor, std::int32_t edge, const TRect& taskbar,
                             const std::optional<TRect>& icon = std::nullopt);
// The same with the cursor (or the point given in its place), the taskbar and the place of the
// notification icon (its owner window and identifier) that the system reports now.
void ShowHintBesideTaskbar(THintWindow& hint, TTimer& timer, const std::wstring& text,
                           HWND iconOwner, UINT iconId, const POINT* at = nullptr);

// Destroys the hint's window and stops the timer; nothing when no hint is shown.
void HideHintBesideTaskbar(THintWindow& hint, TTimer& timer);

// Which notification icon the shell is asked about, laid out as the shell reads it (its
// header declares the record only for Windows 7 builds).
struct TNotifyIconIdentifier {
    DWORD cbSize;
    HWND hWnd;
    UINT uID;
    GUID guidItem;
};
// Where the shell shows an icon, in screen pixels; tests put their own in place and restore
// SystemIconRect.
using TIconRectApi = HRESULT(WINAPI*)(const TNotifyIconIdentifier* icon, RECT* rect);
extern TIconRectApi IconRectApi;
// The shell's Shell_NotifyIconGetRect, looked up when first needed (Windows 7 and later);
// E_NOTIMPL where the system has none.
HRESULT WINAPI SystemIconRect(const TNotifyIconIdentifier* icon, RECT* rect);
