// The main paths driven the way a person's own mouse and keyboard reach the program under Wine:
// X events from xdotool, read by the X connection of the process under the pointer. Beside the
// SendInput tests (Windows' own road), these catch what only X input shows: a tray menu that
// answered SendInput but starved for a real pointer's events.
#include "harness/XInput.h"
#include "window/DeviceEndToEnd.h"
#include "window/EndToEnd.h"

#include <gtest/gtest.h>

#include <memory>

using namespace hx::e2e;

namespace {

class XInputEndToEnd : public TDeviceEndToEnd {
protected:
    void TearDown() override {
        if (OpenMenu())
            XKey(L"Escape");
        XMoveTo({640, 300});
        if (program) {
            EXPECT_TRUE(program->Close());
        }
        TDeviceEndToEnd::TearDown();
    }
    // A resident copy whose icon the pointer has come onto from elsewhere: the hint shows.
    HWND StartAndHover() {
        program = std::make_unique<TProgram>(L"");
        const HWND form = ShownOrHiddenForm();
        if (!form)
            return nullptr;
        for (int attempt = 0; attempt < 5 && !HintShown(); ++attempt) {
            XMoveTo({640, 300});
            XMoveTo(TrayIconPoint());
            Within(1000, HintShown);
        }
        return HintShown() ? form : nullptr;
    }
    HWND ShownOrHiddenForm() {
        const HWND form = program->FindWindowOfClass(L"TMainForm", 10000);
        if (form)
            Within(3000,
                   [&] { return (label = VolumeLabel(form)) && WindowText(label) == L"50%"; });
        return label ? form : nullptr;
    }
    // A right press on the icon: whether a menu opened, and where it is on the screen.
    bool RightPress(RECT& menu) {
        XClick(3);
        HWND shown = nullptr;
        return Within(4000, [&] { return (shown = OpenMenu()) != nullptr; }) &&
               GetWindowRect(shown, &menu);
    }
    bool Shows(int percent) {
        const std::wstring text = std::to_wstring(percent) + L"%";
        return Within(3000, [&] { return Percent() == percent && WindowText(label) == text; });
    }

    std::unique_ptr<TProgram> program;
    HWND label = nullptr;
};

TEST_F(XInputEndToEnd, PointingShowsTheHintAndTheWheelStepsOncePerNotch) {
    ASSERT_TRUE(StartAndHover()) << "no hint came for the pointer on the icon";
    XClick(4);
    EXPECT_TRUE(Shows(51));
    XClick(5);
    EXPECT_TRUE(Shows(50));
    XClick(5);
    EXPECT_TRUE(Shows(49));
    // A second step of any notch would have been written by the copy's next look.
    EXPECT_TRUE(LookedAgain(*device, label));
    EXPECT_EQ(LevelWrites(), 3u) << "one write per notch";
}

// A turn at once after a move off the icon, before the copy has handled the exit, goes to what is
// under the pointer; the notch back on the icon that follows is the only step.
TEST_F(XInputEndToEnd, ATurnJustOffTheIconIsNotTaken) {
    ASSERT_TRUE(StartAndHover());
    const POINT icon = TrayIconPoint();
    XInput(L"mousemove " + std::to_wstring(icon.x - 200) + L" " + std::to_wstring(icon.y) +
           L" click 4");
    XMoveTo(icon);
    XClick(4);
    EXPECT_TRUE(Shows(51));
    EXPECT_TRUE(LookedAgain(*device, label));
    EXPECT_EQ(LevelWrites(), 1u) << "the turn off the icon was taken";
}

TEST_F(XInputEndToEnd, ALeftPressMutesAndAnotherUnmutes) {
    ASSERT_TRUE(StartAndHover());
    XClick(1);
    EXPECT_TRUE(Within(3000, [&] { return Muted(); }));
    // Apart by more than the double-click time, so the second press is a press of its own.
    Sleep(GetDoubleClickTime() + 100);
    XClick(1);
    EXPECT_TRUE(Within(3000, [&] { return !Muted(); }));
    EXPECT_EQ(MuteWrites(), 2u);
    EXPECT_EQ(Percent(), 50);
}

TEST_F(XInputEndToEnd, TheMenusFirstItemOpensTheWindowWhichTakesTheUpKey) {
    const HWND form = StartAndHover();
    ASSERT_TRUE(form);
    RECT m{};
    ASSERT_TRUE(RightPress(m));
    XMoveTo({m.left + 30, m.top + 10});
    XClick(1);
    ASSERT_TRUE(Within(4000, [&] { return IsWindowVisible(form) != FALSE; }))
        << "the menu took no click";
    EXPECT_FALSE(OpenMenu());
    ASSERT_TRUE(Within(3000, [&] { return TakesKeys(form); }));
    // Keys reach the window under the pointer (see XKey).
    XMoveTo(CentreOf(form));
    XKey(L"Up");
    EXPECT_TRUE(Shows(51));
}

TEST_F(XInputEndToEnd, AClickOnAPresetSetsIt) {
    ASSERT_TRUE(StartAndHover());
    RECT m{};
    ASSERT_TRUE(RightPress(m));
    // The last item is "0%".
    XMoveTo({m.left + 30, m.bottom - 10});
    XClick(1);
    EXPECT_TRUE(Shows(0)) << "the menu took no click";
    EXPECT_TRUE(Within(3000, [] { return OpenMenu() == nullptr; }));
}

// The keys are read by the process whose window is under the pointer, here the menu's own.
TEST_F(XInputEndToEnd, TheMenuTakesTheArrowKeysAndEnter) {
    ASSERT_TRUE(StartAndHover());
    RECT m{};
    ASSERT_TRUE(RightPress(m));
    XMoveTo({m.left + 30, m.top + 10});
    // Up reaches the last item, "0%", from the first as from no item at all.
    XKey(L"Up");
    XKey(L"Return");
    EXPECT_TRUE(Shows(0)) << "the menu took no key";
}

} // namespace
