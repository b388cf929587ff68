#include "window/VolumeHintLogic.h"

#include "desktop/TaskbarGeometry.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

TEST(VolumeHintText, MuteOrVolumeThenTheDeviceName) {
    struct Case {
        std::int32_t Volume;
        bool Muted;
        const wchar_t* Name;
        const wchar_t* Text;
    };
    const Case cases[] = {
        {42, false, L"Speakers", L"音量 42%\r\nSpeakers"},
        {0, false, L"Speakers", L"音量 0%\r\nSpeakers"},
        {100, false, L"", L"音量 100%\r\n"},
        {42, true, L"Speakers", L"音量 ミュート\r\nSpeakers"},
        {0, true, L"", L"音量 ミュート\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VolumeHintText(c.Volume, c.Muted, c.Name), c.Text);
    // The space is a plain one, not an ideographic space.
    EXPECT_EQ(VolumeHintText(5, false, L"").substr(2, 1), L" ");
}

TEST(VolumeHintOrigin, MovesOffTheTaskbarByThePreviousSize) {
    const TPoint cursor{1800, 1060};
    struct Case {
        const char* Name;
        std::int32_t Edge;
        TRect Taskbar;
        std::int32_t Width, Height; // of the previous hint
        TPoint Origin;
        std::int32_t Gap = VolumeHintGap;
    };
    const Case cases[] = {
        // Top 1040 - 34 - 8: a hint as high as the last one ends 8 pixels above the taskbar.
        {"bottom", teBottom, {0, 1040, 1920, 1080}, 120, 34, {1800, 998}},
        // The first hint starts 8 pixels above the taskbar and reaches down over it.
        {"bottom, first hint", teBottom, {0, 1040, 1920, 1080}, 0, 0, {1800, 1032}},
        {"top", teTop, {0, 0, 1920, 40}, 120, 34, {1800, 82}},
        {"left", teLeft, {0, 0, 60, 1080}, 120, 34, {188, 1060}},
        {"right", teRight, {1860, 0, 1920, 1080}, 120, 34, {1732, 1060}},
        {"none", teNone, {}, 120, 34, {1800, 1060}},
        {"unknown code", 7, {0, 1040, 1920, 1080}, 120, 34, {1800, 1060}},
        // At 200 % the gap is twice as wide.
        {"bottom at 200 %", teBottom, {0, 1040, 1920, 1080}, 240, 68, {1800, 956}, 16},
        {"left at 200 %", teLeft, {0, 0, 60, 1080}, 240, 68, {316, 1060}, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(VolumeHintOrigin(cursor, c.Edge, c.Taskbar, c.Width, c.Height, c.Gap), c.Origin);
    }
}

TEST(VolumeHintOrigin, ExtremeAnswersDoNotWrapAround) {
    const std::int32_t low = std::numeric_limits<std::int32_t>::min();
    const std::int32_t high = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(VolumeHintOrigin({5, 5}, teBottom, {0, low + 3, 10, 0}, 0, 100, 8), (TPoint{5, low}));
    EXPECT_EQ(VolumeHintOrigin({5, 5}, teLeft, {0, 0, high - 3, 10}, 100, 0, 8), (TPoint{high, 5}));
}

// Beside the icon where the shell shows it off the taskbar (Windows 11's overflow flyout), the
// hint 120 by 34 pixels, away from the taskbar so as not to cover it; nothing where the icon
// touches the taskbar.
TEST(VolumeHintBesideIcon, AwayFromTheTaskbarOrTheOtherSideWhereThereIsNoRoom) {
    const TRect bottomBar{0, 1040, 1920, 1080}, topBar{0, 0, 1920, 40}, leftBar{0, 0, 60, 1080},
        rightBar{1860, 0, 1920, 1080};
    const TRect monitor{0, 0, 1920, 1080};
    struct Case {
        const char* Name;
        TRect Icon;
        std::int32_t Edge;
        TRect Taskbar;
        std::optional<TPoint> Origin;
        std::int32_t Gap = VolumeHintGap;
    };
    const Case cases[] = {
        {"in the overflow above a bottom taskbar",
         {1700, 960, 1724, 984},
         teBottom,
         bottomBar,
         {{1700, 918}}},
        {"on the taskbar", {1700, 1048, 1724, 1072}, teBottom, bottomBar, std::nullopt},
        {"reaching onto the taskbar", {1700, 1030, 1724, 1054}, teBottom, bottomBar, std::nullopt},
        {"touching the taskbar's top",
         {1700, 1016, 1724, 1040},
         teBottom,
         bottomBar,
         {{1700, 974}}},
        {"above a bottom taskbar, no room above",
         {1700, 4, 1724, 28},
         teBottom,
         bottomBar,
         {{1700, 36}}},
        {"exactly room above", {1700, 42, 1724, 66}, teBottom, bottomBar, {{1700, 0}}},
        // Above the icon the hint would lie over a top taskbar.
        {"below a top taskbar", {1700, 60, 1724, 84}, teTop, topBar, {{1700, 92}}},
        {"touching the taskbar's bottom", {1700, 40, 1724, 64}, teTop, topBar, {{1700, 72}}},
        {"below a top taskbar, no room below",
         {1700, 1030, 1724, 1054},
         teTop,
         topBar,
         {{1700, 988}}},
        {"exactly room below", {1700, 1014, 1724, 1038}, teTop, topBar, {{1700, 1046}}},
        {"on a top taskbar", {1700, 8, 1724, 32}, teTop, topBar, std::nullopt},
        // Beside a side taskbar the hint goes across, its top at the icon's.
        {"beside a left taskbar", {80, 500, 104, 524}, teLeft, leftBar, {{112, 500}}},
        {"beside a left taskbar, no room right",
         {1780, 500, 1804, 524},
         teLeft,
         leftBar,
         {{1652, 500}}},
        {"exactly room right", {1768, 500, 1792, 524}, teLeft, leftBar, {{1800, 500}}},
        {"beside a right taskbar", {1800, 500, 1824, 524}, teRight, rightBar, {{1672, 500}}},
        {"beside a right taskbar, no room left",
         {100, 500, 124, 524},
         teRight,
         rightBar,
         {{132, 500}}},
        {"exactly room left", {128, 500, 152, 524}, teRight, rightBar, {{0, 500}}},
        {"on a right taskbar", {1870, 500, 1894, 524}, teRight, rightBar, std::nullopt},
        {"no taskbar edge", {1700, 960, 1724, 984}, teNone, bottomBar, {{1700, 918}}},
        {"at 200 %", {1700, 960, 1748, 1008}, teBottom, bottomBar, {{1700, 910}}, 16},
        {"at 200 %, top taskbar", {1700, 100, 1748, 148}, teTop, topBar, {{1700, 164}}, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(VolumeHintBesideIcon(c.Icon, c.Edge, c.Taskbar, monitor, 120, 34, c.Gap),
                  c.Origin);
    }
    // A monitor above the primary one: its top is the limit, not 0; one left of it, its left.
    EXPECT_EQ(VolumeHintBesideIcon({10, -700, 34, -676}, teBottom, bottomBar, {0, -768, 1024, 0},
                                   120, 34, 8),
              (TPoint{10, -742}));
    EXPECT_EQ(VolumeHintBesideIcon({-800, 500, -776, 524}, teRight, rightBar, {-1024, 0, 0, 768},
                                   120, 34, 8),
              (TPoint{-928, 500}));
    // Sums near the ends of the integer range do not wrap around.
    const std::int32_t high = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(VolumeHintBesideIcon({100, high - 30, 124, high - 6}, teTop, topBar,
                                   {0, 0, 1920, high}, 120, 34, 8),
              (TPoint{100, high - 72}));
}

} // namespace
