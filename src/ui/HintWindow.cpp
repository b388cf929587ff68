/*
 * Shows one text in a top-most popup that takes neither the focus nor the mouse. HandleNeeded
 * makes the window and CalcTextRect measures text on it in the hint font. ActivateHint grows that
 * size by HintLayoutFor's room, fits it inside the nearest monitor with KeepInside and shows it.
 * Paint then draws the frame and the text with the same layout. The font and FDpi serve both
 * measuring and painting, and ChangeDpi remakes the font when the density changes.
 */
#include "ui/HintWindow.h"

#include "ui/Application.h"
#include "ui/Styles.h"

#include <algorithm>

namespace {

// A device name is shown as the system gives it: an "&" in it ("Speakers & Headphones") is a
// character, not the mark that underlines the next letter.
const UINT HintTextFlags = DT_NOPREFIX;

// The system's status-bar font is the hint font of every tooltip.
HFONT CreateHintFont(int dpi) {
    const NONCLIENTMETRICSW metrics = NonClientMetricsForDpi(dpi);
    // A zero height in the metrics gives no font, and HintFontOrDefault then falls back to the
    // stock GUI font.
    return metrics.lfStatusFont.lfHeight ? CreateFontIndirectW(&metrics.lfStatusFont) : nullptr;
}

HGDIOBJ HintFontOrDefault(const TOwnedFont& font) {
    return font ? HGDIOBJ(font.get()) : GetStockObject(DEFAULT_GUI_FONT);
}

} // namespace

THintLayout HintLayoutFor(int dpi) {
    // Densities at or below the design one keep the 96-DPI layout. Above it, with s =
    // ScaleFrom96(1, dpi), the frame is s thick and the text sits 2s in from the left, so the
    // width grows by 4s for both sides.
    if (dpi <= DesignDpi)
        return {1, 1, 2, 0, 4};
    const int frame = ScaleFrom96(1, dpi), room = frame + ScaleFrom96(1, dpi);
    return {frame, room, ScaleFrom96(2, dpi), 2 * room, ScaleFrom96(4, dpi)};
}

RECT KeepInside(RECT rect, const RECT& area) {
    // The size is cut to the area's size first, so each clamp's upper bound never falls below its
    // lower one. Example: rect (1900, 0, 2020, 20) in area (0, 0, 1920, 1080) keeps width 120 and
    // moves left to 1800, giving (1800, 0, 1920, 20).
    const LONG width = std::min(rect.right - rect.left, area.right - area.left);
    const LONG height = std::min(rect.bottom - rect.top, area.bottom - area.top);
    const LONG left = std::clamp(rect.left, area.left, area.right - width);
    const LONG top = std::clamp(rect.top, area.top, area.bottom - height);
    return {left, top, left + width, top + height};
}

THintWindow::THintWindow(TComponent* AOwner) : TWinControl(AOwner) {
    FDpi = SystemDpi();
    FFont.reset(CreateHintFont(FDpi));
}

void THintWindow::ChangeDpi(int dpi) {
    if (dpi == FDpi)
        return;
    // Only a new density remakes the font; a live window is invalidated so that it repaints in the
    // new font.
    FDpi = dpi;
    FFont.reset(CreateHintFont(dpi));
    if (HandleAllocated())
        InvalidateRect(Handle(), nullptr, TRUE);
}

THintWindow::~THintWindow() {
    // The window may paint until it goes, and paints with the font.
    ReleaseHandle();
}

void THintWindow::HandleNeeded() {
    if (HandleAllocated())
        return;
    TCreateParams params;
    params.WinClassName = L"THushletHintWindow";
    params.Style = WS_POPUP;
    // Layered and transparent to the mouse: a hint lying over the tray icon must not take
    // the cursor away from it.
    params.ExStyle =
        WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TRANSPARENT;
    params.WndParent = Application ? Application->Handle() : nullptr;
    CreateHandle(params);
    // A layered window stays invisible until its attributes are set; alpha 255 makes it fully
    // opaque.
    SetLayeredWindowAttributes(Handle(), 0, 255, LWA_ALPHA);
}

RECT THintWindow::CalcTextRect(const std::wstring& text) {
    RECT rect{0, 0, 0, 0};
    const TWindowDC dc(Handle());
    const TSelectedObject font(dc.Get(), HintFontOrDefault(FFont));
    // With no word-break flag, the rectangle takes the widest line's width and the height of all
    // lines.
    DrawTextW(dc.Get(), text.c_str(), -1, &rect, DT_CALCRECT | HintTextFlags);
    return rect;
}

RECT THintWindow::Grown(RECT rect) const {
    const THintLayout layout = HintLayoutFor(FDpi);
    rect.right += layout.GrowWidth;
    rect.bottom += layout.GrowHeight;
    return rect;
}

void THintWindow::ActivateHint(RECT rect, const std::wstring& text) {
    HandleNeeded();
    FText = text;
    rect = Grown(rect);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    // When the monitor cannot be found, the rectangle is used unclamped; the kept width and height
    // are those after clamping.
    if (GetMonitorInfoW(MonitorFromPoint({rect.left, rect.top}, MONITOR_DEFAULTTONEAREST),
                        &monitor))
        rect = KeepInside(rect, monitor.rcMonitor);
    FWidth = rect.right - rect.left;
    FHeight = rect.bottom - rect.top;
    SetWindowPos(Handle(), HWND_TOPMOST, rect.left, rect.top, FWidth, FHeight,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(Handle(), nullptr, TRUE);
}

void THintWindow::ReleaseHandle() {
    DestroyHandle();
}

void THintWindow::Paint(HDC dc) {
    const bool styled = TStyleManager::IsCustomStyleActive();
    const COLORREF face = styled ? TStyleManager::Colors().Face : SystemColour(COLOR_INFOBK);
    const COLORREF text = styled ? TStyleManager::Colors().Text : SystemColour(COLOR_INFOTEXT);
    RECT client;
    GetClientRect(Handle(), &client);
    FillRect(dc, &client, TOwnedBrush(CreateSolidBrush(face)).get());
    const THintLayout layout = HintLayoutFor(FDpi);
    const TOwnedBrush frame(CreateSolidBrush(styled ? TStyleManager::Colors().Disabled : text));
    RECT ring = client;
    // The frame is Frame nested one-pixel rings, each one pixel inside the last, in the style's
    // disabled colour or otherwise the text colour.
    for (int i = 0; i < layout.Frame; ++i) {
        FrameRect(dc, &ring, frame.get());
        InflateRect(&ring, -1, -1);
    }
    RECT textRect = client;
    textRect.left += layout.TextLeft;
    textRect.top += layout.TextTop;
    const TSelectedObject font(dc, HintFontOrDefault(FFont));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, text);
    DrawTextW(dc, FText.c_str(), -1, &textRect, DT_NOCLIP | HintTextFlags);
}

LRESULT THintWindow::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT:
        Paint(TPaintDC(Handle()).Get());
        return 0;
    case WM_PRINTCLIENT:
        Paint(HDC(wParam));
        return 0;
    case WM_ERASEBKGND:
        // Paint fills the whole client area, so the separate erase is skipped.
        return 1;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    }
    return TWinControl::WndProc(msg, wParam, lParam);
}
