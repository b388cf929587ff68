/*
 * Checks, for each answer the system may give when the single-instance marker is created, whether
 * AnotherCopyRuns reports a running copy and whether MayStart lets a resident, window-only or
 * one-shot start go on.
 */
#include "app/SingleInstance.h"

#include <gtest/gtest.h>

namespace {

// What the system may answer to creating the marker, and what each kind of copy then does.
TEST(SingleInstance, TheMarkersAnswerDecidesWhetherACopyGoesOn) {
    constexpr std::uint32_t NoError = 0, InvalidHandle = 6, NotEnoughMemory = 8;
    struct Case {
        const char* Name;
        TMarkerAnswer Answer;
        bool Resident, WindowOnly, OneShot;
    };
    // One-shot copies go on in every case; resident and window-only ones stop only when the marker
    // already exists, or when access is denied and no handle came back.
    const Case cases[] = {
        {"made by this copy", {true, NoError}, true, true, true},
        {"another copy made it", {true, MarkerAlreadyExists}, false, false, true},
        {"made at another integrity level", {false, MarkerAccessDenied}, false, false, true},
        {"left-over code beside a handle", {true, MarkerAccessDenied}, true, true, true},
        {"another kind of object has the name", {false, InvalidHandle}, true, true, true},
        {"no marker could be made", {false, NotEnoughMemory}, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A copy counts as another running one exactly when a resident start would be refused.
        EXPECT_EQ(AnotherCopyRuns(c.Answer), !c.Resident);
        EXPECT_EQ(MayStart(c.Answer, TStartMode::Resident), c.Resident);
        EXPECT_EQ(MayStart(c.Answer, TStartMode::WindowOnly), c.WindowOnly);
        EXPECT_EQ(MayStart(c.Answer, TStartMode::OneShot), c.OneShot);
    }
}

} // namespace
