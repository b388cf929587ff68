/*
 * Shows the volume hint beside the taskbar and hides it again. ShowHintBesideTaskbar gathers the
 * cursor or given point, the taskbar's edge and rectangle, and the icon's screen rectangle through
 * IconRectApi, then hands them to ShowHintBesideTaskbarAt. That function measures the text in the
 * DPI of the monitor under the cursor, places the hint beside the icon where the logic allows and
 * by the taskbar otherwise, shows it and starts the timer. IconRectApi starts as SystemIconRect
 * and can be swapped.
 */
#include "window/VolumeHint.h"

#include "desktop/Taskbar.h"
#include "desktop/Win32Rect.h"
#include "ui/SystemLibrary.h"
#include "window/VolumeHintLogic.h"

namespace {
// Milliseconds, the 3 seconds the header promises.
const unsigned HintDuration = 3000;

// The whole monitor rectangle, not its work area, of the monitor nearest the point, so a point off
// every screen still gets one.
TRect MonitorOf(TPoint point) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromPoint({point.X, point.Y}, MONITOR_DEFAULTTONEAREST), &info);
    return ToTRect(info.rcMonitor);
}
} // namespace

TIconRectApi IconRectApi = SystemIconRect;

HRESULT WINAPI SystemIconRect(const TNotifyIconIdentifier* icon, RECT* rect) {
    // Looked up once, on the first call; stays null where shell32 exports no such function.
    static const auto getRect =
        SystemFunction<TIconRectApi>(L"shell32.dll", "Shell_NotifyIconGetRect");
    return getRect ? getRect(icon, rect) : E_NOTIMPL;
}

void ShowHintBesideTaskbarAt(THintWindow& hint, TTimer& timer, const std::wstring& text,
                             TPoint cursor, std::int32_t edge, const TRect& taskbar,
                             const std::optional<TRect>& icon) {
    // Measured in the font of the monitor the hint opens on, the one under the cursor.
    const int dpi = MonitorDpi(MonitorFromPoint({cursor.X, cursor.Y}, MONITOR_DEFAULTTONEAREST));
    hint.ChangeDpi(dpi);
    hint.HandleNeeded();
    RECT rect = hint.CalcTextRect(text);
    const std::int32_t gap = ScaleFrom96(VolumeHintGap, dpi);
    std::optional<TPoint> origin;
    if (icon) {
        const RECT size = hint.Grown(rect);
        origin = VolumeHintBesideIcon(*icon, edge, taskbar, MonitorOf({icon->Left, icon->Top}),
                                      size.right - size.left, size.bottom - size.top, gap);
    }
    // Reached when the shell gave no rectangle or the icon overlaps the taskbar; Width and Height
    // are still the previous hint's size here.
    if (!origin)
        origin = VolumeHintOrigin(cursor, edge, taskbar, hint.Width(), hint.Height(), gap);
    OffsetRect(&rect, origin->X, origin->Y);
    hint.ActivateHint(rect, text);
    // The toolkit timer restarts only when these change, so a later show leaves the countdown
    // of the first one running.
    timer.SetInterval(HintDuration);
    timer.SetEnabled(true);
}

void ShowHintBesideTaskbar(THintWindow& hint, TTimer& timer, const std::wstring& text,
                           HWND iconOwner, UINT iconId, const POINT* at) {
    POINT cursor{};
    if (at)
        cursor = *at;
    else
        GetCursorPos(&cursor);
    TRect taskbar;
    const std::int32_t edge = GetTaskbarEdge(taskbar);
    // A zero guidItem leaves the shell to find the icon by its owner window and identifier.
    const TNotifyIconIdentifier identifier{sizeof(identifier), iconOwner, iconId, {}};
    RECT icon{};
    std::optional<TRect> shown;
    // Without an owner window the shell is not asked, and the hint goes by the taskbar.
    if (iconOwner && SUCCEEDED(IconRectApi(&identifier, &icon)))
        shown = ToTRect(icon);
    ShowHintBesideTaskbarAt(hint, timer, text, {cursor.x, cursor.y}, edge, taskbar, shown);
}

void HideHintBesideTaskbar(THintWindow& hint, TTimer& timer) {
    // Hiding before any show, or twice, does nothing and leaves the timer as it is.
    if (!hint.HandleAllocated())
        return;
    hint.ReleaseHandle();
    timer.SetEnabled(false);
}
