#include "shell/TrayWheel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr std::uintptr_t MouseMove = 0x200, LeftDown = 0x201, Wheel = 0x20A,
                         HorizontalWheel = 0x20E;

// A 16-pixel icon at the right end of a taskbar, and points on it and off it.
constexpr TRect Icon{1262, 782, 1278, 798};
constexpr TPoint OnIcon{1270, 790}, OffIcon{1200, 790};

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
        const TTrayWheelPosts posts = wheel.Event(c.Code, c.Message, c.MouseData, OnIcon, Icon);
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
        counts.push_back(wheel.Event(0, Wheel, WheelData(30), OnIcon, Icon).Count);
    EXPECT_EQ(counts, (std::vector<int>{0, 0, 0, 1}));
    // Other events between the parts take nothing away.
    EXPECT_EQ(wheel.Event(0, Wheel, WheelData(90), OnIcon, Icon).Count, 0);
    EXPECT_EQ(wheel.Event(0, MouseMove, 0, OnIcon, Icon).Count, 0);
    EXPECT_EQ(
        wheel.Event(0, HorizontalWheel, WheelData(static_cast<std::uint16_t>(-120)), OnIcon, Icon)
            .Count,
        0);
    EXPECT_EQ(wheel.Event(0, Wheel, WheelData(30), OnIcon, Icon).Message, WM_TRAYWHEELUP);
    EXPECT_EQ(wheel.Event(0, Wheel, WheelData(90), OnIcon, Icon).Count, 0);
    wheel.Reset();
    EXPECT_EQ(wheel.Event(0, Wheel, WheelData(30), OnIcon, Icon).Count, 0);
}

// Only a turn whose own point lies on the icon is taken; the cursor's last known place does not
// count, so a turn just after a move off the icon, or over the clock after the icons shifted
// under a resting pointer, reaches the window under it.
TEST(TrayWheel, OnlyATurnOnTheIconIsTakenAndTheFirstEventOffItTellsTheExit) {
    struct Row {
        const char* Name;
        std::uintptr_t Message;
        TPoint At;
        int Count;
        bool Swallowed;
        bool Left;
    };
    const Row rows[] = {
        {"a turn on the icon", Wheel, OnIcon, 1, true, false},
        {"a turn on its top-left pixel", Wheel, {1262, 782}, 1, true, false},
        {"a turn just right of it", Wheel, {1278, 790}, 0, false, true},
        {"a turn just below it", Wheel, {1270, 798}, 0, false, true},
        {"a turn over the clock", Wheel, OffIcon, 0, false, true},
        {"a move on the icon", MouseMove, OnIcon, 0, false, false},
        {"a move off it", MouseMove, OffIcon, 0, false, true},
        {"a press off it", LeftDown, OffIcon, 0, false, false},
        {"a horizontal turn off it", HorizontalWheel, OffIcon, 0, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.Name);
        TTrayWheel wheel;
        const TTrayWheelPosts posts = wheel.Event(0, r.Message, WheelData(120), r.At, Icon);
        EXPECT_EQ(posts.Count, r.Count);
        EXPECT_EQ(posts.Swallow, r.Swallowed);
        EXPECT_EQ(posts.Left, r.Left);
    }
}

TEST(TrayWheel, TheExitIsToldOnceAndAPartTurnedBeforeItIsDropped) {
    TTrayWheel wheel;
    EXPECT_EQ(wheel.Event(0, Wheel, WheelData(90), OnIcon, Icon).Count, 0);
    EXPECT_TRUE(wheel.Event(0, MouseMove, 0, OffIcon, Icon).Left);
    EXPECT_FALSE(wheel.Event(0, MouseMove, 0, OffIcon, Icon).Left) << "told already";
    EXPECT_FALSE(wheel.Event(0, Wheel, WheelData(120), OffIcon, Icon).Left);
    // Back on the icon before the hook went: the 90 collected before is gone.
    EXPECT_EQ(wheel.Event(0, Wheel, WheelData(30), OnIcon, Icon).Count, 0);
    wheel.Reset();
    EXPECT_TRUE(wheel.Event(0, MouseMove, 0, OffIcon, Icon).Left) << "a new visit tells anew";
}

} // namespace
