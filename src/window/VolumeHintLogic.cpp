#include "window/VolumeHintLogic.h"

#include "desktop/TaskbarGeometry.h"
#include "ui/SysUtils.h"

#include <algorithm>
#include <limits>

namespace {

// Sums of screen coordinates and sizes stay on the screen's side of the integer range.
std::int32_t Saturated(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Where a hint of size starts on one axis beside the icon's span [low, high), the gap between:
// after the span when forward, else before it; on the other side where the monitor's span
// [first, last) has no room.
std::int32_t Beside(std::int32_t low, std::int32_t high, std::int32_t size, std::int32_t gap,
                    bool forward, std::int32_t first, std::int32_t last) {
    const std::int64_t before = std::int64_t(low) - size - gap;
    const std::int64_t after = std::int64_t(high) + gap;
    if (forward)
        return Saturated(after + size <= last ? after : before);
    return Saturated(before >= first ? before : after);
}

} // namespace

std::wstring VolumeHintText(std::int32_t volume, bool muted, const std::wstring& audioName) {
    const std::wstring level = muted ? L"ミュート" : IntToStr(volume) + L"%";
    return L"音量 " + level + L"\r\n" + audioName;
}

TPoint VolumeHintOrigin(TPoint cursor, std::int32_t edge, const TRect& taskbar,
                        std::int32_t previousWidth, std::int32_t previousHeight, std::int32_t gap) {
    const std::int64_t w = previousWidth, h = previousHeight;
    switch (edge) {
    case teTop:
        cursor.Y = Saturated(taskbar.Bottom + h + gap);
        break;
    case teBottom:
        cursor.Y = Saturated(taskbar.Top - h - gap);
        break;
    case teLeft:
        cursor.X = Saturated(taskbar.Right + w + gap);
        break;
    case teRight:
        cursor.X = Saturated(taskbar.Left - w - gap);
        break;
    }
    return cursor;
}

std::optional<TPoint> VolumeHintBesideIcon(const TRect& icon, std::int32_t edge,
                                           const TRect& taskbar, const TRect& monitor,
                                           std::int32_t width, std::int32_t height,
                                           std::int32_t gap) {
    const bool apart = icon.Right <= taskbar.Left || taskbar.Right <= icon.Left ||
                       icon.Bottom <= taskbar.Top || taskbar.Bottom <= icon.Top;
    if (!apart)
        return std::nullopt;
    const bool across = edge == teLeft || edge == teRight;
    const bool forward = edge == teTop || edge == teLeft;
    return across ? TPoint{Beside(icon.Left, icon.Right, width, gap, forward, monitor.Left,
                                  monitor.Right),
                           icon.Top}
                  : TPoint{icon.Left, Beside(icon.Top, icon.Bottom, height, gap, forward,
                                             monitor.Top, monitor.Bottom)};
}
