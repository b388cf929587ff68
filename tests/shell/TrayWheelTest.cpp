#include "shell/TrayWheel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr std::uintptr_t MouseMove = 0x200, LeftDown = 0x201, Wheel = 0x20A,
                         HorizontalWheel = 0x20E;

std::uint32_t WheelData(std::uint16_t delta) {
    // The low word carries nothing for a wheel event; noise there must not count.
    return static_cast<std::uint32_t>(delta) << 16 | 0x1234;
}

struct WheelCase {
    const char* Name;
    std::int32_t Code;
    std::uintptr_t Message;
    std::uint32_t MouseData;
    std::uint32_t Expected;
    int Count;
    bool Swallowed;
};

TEST(TrayWheel, VerticalWheelEventsAreSwallowedAndStepByWholeNotches) {
    const WheelCase cases[] = {
        {"forward", 0, Wheel, WheelData(120), WM_TRAYWHEELUP, 1, true},
        {"two notches", 0, Wheel, WheelData(240), WM_TRAYWHEELUP, 2, true},
        {"a part of a notch", 0, Wheel, WheelData(30), 0, 0, true},
        {"largest forward", 0, Wheel, WheelData(32767), WM_TRAYWHEELUP, 273, true},
        {"backward", 0, Wheel, WheelData(static_cast<std::uint16_t>(-120)), WM_TRAYWHEELDOWN, 1,
         true},
        {"zero", 0, Wheel, WheelData(0), 0, 0, true},
        {"high word 32768", 0, Wheel, WheelData(32768), WM_TRAYWHEELDOWN, 273, true},
        {"horizontal", 0, HorizontalWheel, WheelData(120), 0, 0, false},
        {"move", 0, MouseMove, 0, 0, 0, false},
        {"click", 0, LeftDown, 0, 0, 0, false},
        {"code above zero", 1, Wheel, WheelData(120), 0, 0, false},
        {"negative code", -1, Wheel, WheelData(120), 0, 0, false},
    };
    for (const WheelCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTrayWheel wheel;
        const TTrayWheelPosts posts = wheel.Event(c.Code, c.Message, c.MouseData);
        EXPECT_EQ(posts.Count, c.Count);
        if (c.Count) {
            EXPECT_EQ(posts.Message, c.Expected);
        }
        EXPECT_EQ(posts.Swallow, c.Swallowed);
    }
}

TEST(TrayWheel, PartsOfANotchAddUpUntilTheCursorLeaves) {
    TTrayWheel wheel;
    std::vector<int> counts;
    for (int i = 0; i < 4; ++i)
        counts.push_back(wheel.Event(0, Wheel, WheelData(30)).Count);
    EXPECT_EQ(counts, (std::vector<int>{0, 0, 0, 1}));
    // Other events between the parts take nothing away.
    EXPECT_EQ(wheel.Event(0, Wheel, WheelData(90)).Count, 0);
    EXPECT_EQ(wheel.Event(0, MouseMove, 0).Count, 0);
    EXPECT_EQ(wheel.Event(0, HorizontalWheel, WheelData(static_cast<std::uint16_t>(-120))).Count,
              0);
    EXPECT_EQ(wheel.Event(0, Wheel, WheelData(30)).Message, WM_TRAYWHEELUP);
    EXPECT_EQ(wheel.Event(0, Wheel, WheelData(90)).Count, 0);
    wheel.Reset();
    EXPECT_EQ(wheel.Event(0, Wheel, WheelData(30)).Count, 0);
}

} // namespace
