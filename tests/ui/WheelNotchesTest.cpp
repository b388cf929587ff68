/*
 * Tests TWheelNotches, which turns raw wheel deltas into whole notches of 120 units each. Add
 * returns the notches that an event completes and keeps the leftover part for later events in the
 * same direction. A turn the other way, or Reset, drops that part. For example, 150 gives one
 * notch and keeps 30, so a following 90 completes a second.
 */
#include "ui/WheelNotches.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One scenario: the deltas fed in turn and the result expected from each Add.
struct NotchCase {
    const char* Name;
    std::vector<int> Deltas;
    // The notches each event completes, in order.
    std::vector<int> Notches;
};

TEST(WheelNotches, OneStepPerWholeNotchInOneDirection) {
    const NotchCase cases[] = {
        {"one notch", {120}, {1}},
        {"a notch in quarters", {30, 30, 30, 30}, {0, 0, 0, 1}},
        {"a notch back in eighths",
         {-15, -15, -15, -15, -15, -15, -15, -15},
         {0, 0, 0, 0, 0, 0, 0, -1}},
        {"three quarters, then the rest", {90, 30}, {0, 1}},
        {"half, half back, then a notch", {60, -60, 120}, {0, 0, 1}},
        {"two notches at once", {240}, {2}},
        {"two notches back and a part", {-250}, {-2}},
        {"nothing", {0}, {0}},
        {"a quiet event keeps the part", {90, 0, 30}, {0, 0, 1}},
        // Plain summing would step up here: 90 - 30 + 60 is a notch.
        {"a turn back drops the part", {90, -30, 60}, {0, 0, 0}},
        // And not at all here, where the turn back completes a notch of its own.
        {"the part turned back counts from nothing", {90, -90, -30}, {0, 0, -1}},
        {"the rest of a big turn carries", {150, 90}, {1, 1}},
        {"the largest event", {32767}, {273}},
        {"the largest event back", {-32768}, {-273}},
    };
    // Each case gets a fresh wheel, so no leftover part carries from one case to the next.
    for (const NotchCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TWheelNotches wheel;
        std::vector<int> notches;
        for (const int delta : c.Deltas)
            notches.push_back(wheel.Add(delta));
        EXPECT_EQ(notches, c.Notches);
    }
}

// After Reset, 30 alone completes nothing; 30 plus 90 makes one notch. The later -60 reverses
// direction and completes nothing.
TEST(WheelNotches, ResetDropsThePartOfANotch) {
    TWheelNotches wheel;
    EXPECT_EQ(wheel.Add(90), 0);
    wheel.Reset();
    EXPECT_EQ(wheel.Add(30), 0);
    EXPECT_EQ(wheel.Add(90), 1);
    EXPECT_EQ(wheel.Add(-60), 0);
    wheel.Reset();
    EXPECT_EQ(wheel.Add(-60), 0);
    EXPECT_EQ(wheel.Add(-60), -1);
}

} // namespace
