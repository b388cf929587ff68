#include "harness/Pump.h"
#include "harness/Swapped.h"
#include "window/VolumeHint.h"

#include "desktop/Taskbar.h"
#include "desktop/Win32Rect.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TRect WindowRectOf(const THintWindow& hint) {
    RECT r{};
    GetWindowRect(hint.Handle(), &r);
    return ToTRect(r);
}

class VolumeHint : public testing::Test {
protected:
    VolumeHint() : Hint(nullptr), TimerHint(nullptr) {
        // As the layout has it: disabled until the first show.
        TimerHint.SetEnabled(false);
        TimerHint.OnTimer = [this](TObject*) {
            Ticks.push_back(GetTickCount());
            TimerHint.SetEnabled(false);
            HideHintBesideTaskbar(Hint, TimerHint);
        };
    }
    THintWindow Hint;
    TTimer TimerHint;
    std::vector<DWORD> Ticks;
};

const std::wstring Text = L"音量 42%\r\nSpeakers";
const TRect BottomTaskbar{0, 760, 1280, 800};

TEST_F(VolumeHint, SecondHintSitsEightPixelsAboveABottomTaskbar) {
    ShowHintBesideTaskbarAt(Hint, TimerHint, Text, {300, 780}, teBottom, BottomTaskbar);
    const TRect first = WindowRectOf(Hint);
    const std::int32_t height = first.Bottom - first.Top;
    EXPECT_EQ(first.Left, 300);
    EXPECT_EQ(first.Top, 760 - 8); // nothing known of a previous hint yet
    EXPECT_TRUE(IsWindowVisible(Hint.Handle()));
    EXPECT_TRUE(TimerHint.Enabled());
    EXPECT_EQ(TimerHint.Interval(), 3000u);

    HideHintBesideTaskbar(Hint, TimerHint);
    EXPECT_FALSE(Hint.HandleAllocated());
    EXPECT_FALSE(TimerHint.Enabled());

    ShowHintBesideTaskbarAt(Hint, TimerHint, Text, {310, 790}, teBottom, BottomTaskbar);
    EXPECT_EQ(WindowRectOf(Hint), (TRect{310, 760 - 8 - height, first.Right + 10, 760 - 8}));
}

TEST_F(VolumeHint, NearTheMonitorsRightEdgeTheHintEndsThere) {
    ShowHintBesideTaskbarAt(Hint, TimerHint, Text, {1275, 200}, teRight, {1240, 0, 1280, 800});
    const TRect r = WindowRectOf(Hint);
    EXPECT_EQ(r.Right, 1280);
    EXPECT_EQ(r.Top, 200);
}

TEST_F(VolumeHint, HidingWithoutAHintDoesNothing) {
    TimerHint.SetEnabled(true);
    HideHintBesideTaskbar(Hint, TimerHint);
    EXPECT_TRUE(TimerHint.Enabled());
}

TEST_F(VolumeHint, PlacedByWhatTheSystemReports) {
    SetCursorPos(400, 300);
    ShowHintBesideTaskbar(Hint, TimerHint, Text, nullptr, 0);
    EXPECT_EQ(WindowRectOf(Hint).Left, 400);
}

// What the shell answers when asked where it shows the icon, and what it was asked.
HRESULT ShellAnswer = E_NOTIMPL;
RECT ShellIconRect{};
TNotifyIconIdentifier AskedAbout{};
HRESULT WINAPI SteeredIconRect(const TNotifyIconIdentifier* icon, RECT* rect) {
    AskedAbout = *icon;
    *rect = ShellIconRect;
    return ShellAnswer;
}

// Windows 11 shows a new icon in the overflow flyout above the taskbar: the hint goes beside
// the icon there instead of over the flyout. Where the shell has no answer (Wine, Vista) or
// shows the icon on the taskbar, the hint goes by the taskbar.
TEST_F(VolumeHint, BesideTheIconWhereTheShellShowsItOffTheTaskbar) {
    TRect taskbar;
    ASSERT_EQ(GetTaskbarEdge(taskbar), teBottom);
    const TSwapped steered(IconRectApi, SteeredIconRect);
    const HWND owner = reinterpret_cast<HWND>(0x4842);
    const auto show = [&](HRESULT answer, RECT icon) {
        ShellAnswer = answer;
        ShellIconRect = icon;
        AskedAbout = {};
        SetCursorPos(700, taskbar.Top + 2);
        ShowHintBesideTaskbar(Hint, TimerHint, Text, owner, 7);
        EXPECT_EQ(AskedAbout.cbSize, sizeof(TNotifyIconIdentifier));
        EXPECT_EQ(AskedAbout.hWnd, owner);
        EXPECT_EQ(AskedAbout.uID, 7u);
        return WindowRectOf(Hint);
    };
    // The first hint has no previous size to go by; the ones after it have its size.
    show(E_NOTIMPL, {});
    const TRect byTaskbar = show(E_NOTIMPL, {});
    EXPECT_EQ(byTaskbar.Left, 700);
    EXPECT_EQ(byTaskbar.Bottom, taskbar.Top - 8);
    struct Case {
        const char* Shell;
        HRESULT Answer;
        RECT Icon;
        bool Beside;
        std::int32_t Left, Top, Bottom;
    };
    const Case cases[] = {
        {"no answer", E_NOTIMPL, {}, false, 0, 0, 0},
        {"on the taskbar", S_OK, {1200, taskbar.Top, 1224, taskbar.Bottom}, false, 0, 0, 0},
        {"a failure", E_FAIL, {1000, 600, 1024, 624}, false, 0, 0, 0},
        {"in the overflow above the taskbar", S_OK, {1000, 600, 1024, 624}, true, 1000, 0, 592},
        {"off the taskbar, no room above", S_OK, {1000, 4, 1024, 28}, true, 1000, 36, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Shell);
        const TRect r = show(c.Answer, c.Icon);
        if (!c.Beside) {
            EXPECT_EQ(r, byTaskbar);
            continue;
        }
        EXPECT_EQ(r.Left, c.Left);
        EXPECT_EQ(r.Bottom - r.Top, byTaskbar.Bottom - byTaskbar.Top);
        if (c.Bottom)
            EXPECT_EQ(r.Bottom, c.Bottom);
        else
            EXPECT_EQ(r.Top, c.Top);
    }
}

TEST_F(VolumeHint, VanishesThreeSecondsAfterTheFirstShowNotTheLatest) {
    const DWORD start = GetTickCount();
    ShowHintBesideTaskbarAt(Hint, TimerHint, Text, {300, 780}, teBottom, BottomTaskbar);
    for (int notch = 0; notch < 2; ++notch) {
        PumpFor(1000);
        ShowHintBesideTaskbarAt(Hint, TimerHint, L"音量 43%\r\nSpeakers", {300, 780}, teBottom,
                                BottomTaskbar);
    }
    PumpFor(1500);
    ASSERT_EQ(Ticks.size(), 1u);
    EXPECT_GE(Ticks[0] - start, 2900u);
    EXPECT_FALSE(Hint.HandleAllocated());

    // The next show starts a countdown of its own.
    const DWORD again = GetTickCount();
    ShowHintBesideTaskbarAt(Hint, TimerHint, Text, {300, 780}, teBottom, BottomTaskbar);
    PumpFor(3500);
    ASSERT_EQ(Ticks.size(), 2u);
    EXPECT_GE(Ticks[1] - again, 2900u);
}

} // namespace
