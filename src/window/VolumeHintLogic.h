#pragma once
// What the volume hint says and where it goes, from what the system answered.
#include "desktop/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>

// Two lines: "音量 ミュート" when muted, else "音量 " with the volume and "%"; then the
// output device name, which may be empty.
std::wstring VolumeHintText(std::int32_t volume, bool muted, const std::wstring& audioName);

// The gap between the taskbar and the hint at 96 DPI; it scales with the density.
constexpr std::int32_t VolumeHintGap = 8;

// The hint's top-left corner: the cursor, moved off the taskbar on the edge code's axis by the
// previous hint's size plus the gap (te* codes; teNone leaves the cursor as it is).
TPoint VolumeHintOrigin(TPoint cursor, std::int32_t edge, const TRect& taskbar,
                        std::int32_t previousWidth, std::int32_t previousHeight, std::int32_t gap);

// Where the hint goes when the shell shows the icon off the taskbar (Windows 11 puts a new icon
// in the overflow flyout beside it, where a hint placed by the taskbar would cover the flyout's
// row nearest the taskbar): its top-left corner beside the icon's rectangle, on the side away
// from the taskbar's edge (above the icon for a bottom taskbar or none, below it for a top one,
// right of it for a left one, left of it for a right one), the gap between; on the other side
// where the monitor has no room. A hint over the taskbar would cover the taskbar. Nothing when
// the icon overlaps the taskbar: the hint then goes by the taskbar.
std::optional<TPoint> VolumeHintBesideIcon(const TRect& icon, std::int32_t edge,
                                           const TRect& taskbar, const TRect& monitor,
                                           std::int32_t width, std::int32_t height,
                                           std::int32_t gap);
