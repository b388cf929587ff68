#include "shell/Hook.h"
#include "desktop/TestWindow.h"
#include "harness/MouseInput.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace {

// A hook installed before ours runs after it in the chain: it shows what the chain saw.
std::vector<WPARAM> ChainSaw;
HHOOK ChainHook = nullptr;

LRESULT CALLBACK ChainProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam != WM_MOUSEMOVE)
        ChainSaw.push_back(wParam);
    return CallNextHookEx(ChainHook, code, wParam, lParam);
}

constexpr POINT Inside{300, 300};
// Where the icon is as the hook asks for it: around the cursor's point unless a test moves it.
RECT IconRect{290, 290, 310, 310};
RECT IconNow() {
    return IconRect;
}

// At the cursor's point, over the window under it.
void SendWheel(int delta) {
    MouseAt(Inside, MOUSEEVENTF_WHEEL, static_cast<DWORD>(delta));
}

class HookWine : public testing::Test {
protected:
    void SetUp() override {
        ShowWindow(FUnder.Handle(), SW_SHOW);
        SetForegroundWindow(FUnder.Handle());
        SetFocus(FUnder.Handle());
        SetCursorPos(Inside.x, Inside.y);
        ASSERT_TRUE(PumpUntil([&] { return WindowFromPoint(Inside) == FUnder.Handle(); }));
        IconRect = {290, 290, 310, 310};
        ChainSaw.clear();
        ChainHook = SetWindowsHookExW(WH_MOUSE_LL, ChainProc, GetModuleHandleW(nullptr), 0);
        PumpFor(100);
        FUnder.ResetCounts();
    }
    void TearDown() override {
        RemoveWheelHook();
        UnhookWindowsHookEx(ChainHook);
    }
    // Visible, focused and under the cursor: where an unswallowed wheel event goes.
    TTestWindow FUnder{WS_POPUP, 100, 100, 400, 400};
    TTestWindow FTarget;
};

TEST_F(HookWine, WithoutTheHookTheWindowUnderTheCursorGetsTheWheel) {
    SendWheel(WHEEL_DELTA);
    EXPECT_TRUE(PumpUntil([&] { return FUnder.Count(WM_MOUSEWHEEL) == 1; }));
    EXPECT_EQ(FTarget.Count(WM_TRAYWHEELUP), 0);
}

TEST_F(HookWine, WheelEventsStepPerWholeNotchAndAreAllSwallowed) {
    InstallWheelHook(FTarget.Handle(), IconNow);
    ASSERT_NE(WheelHook(), nullptr);
    const int deltas[] = {WHEEL_DELTA, 2 * WHEEL_DELTA, -WHEEL_DELTA, 0, -30, -90, 30};
    for (const int delta : deltas)
        SendWheel(delta);
    EXPECT_TRUE(PumpUntil([&] { return ChainSaw.size() == std::size(deltas); }));
    PumpFor(100);
    EXPECT_EQ(FTarget.Count(WM_TRAYWHEELUP), 3);
    EXPECT_EQ(FTarget.Count(WM_TRAYWHEELDOWN), 2);
    EXPECT_EQ(FUnder.Count(WM_MOUSEWHEEL), 0);
    // The rest of the chain saw every wheel event before it was swallowed.
    EXPECT_EQ(ChainSaw, std::vector<WPARAM>(std::size(deltas), WM_MOUSEWHEEL));
}

TEST_F(HookWine, HorizontalWheelMovesAndClicksPassOn) {
    InstallWheelHook(FTarget.Handle(), IconNow);
    const POINT moved{Inside.x + 5, Inside.y + 5};
    MouseAt(Inside, MOUSEEVENTF_HWHEEL, WHEEL_DELTA);
    MouseAt(moved, 0);
    MouseAt(moved, MOUSEEVENTF_LEFTDOWN);
    MouseAt(moved, MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(PumpUntil([&] { return FUnder.Count(WM_LBUTTONUP) == 1; }));
    PumpFor(100);
    EXPECT_EQ(FUnder.Count(WM_MOUSEHWHEEL), 1);
    EXPECT_GE(FUnder.Count(WM_MOUSEMOVE), 1);
    EXPECT_EQ(FTarget.Count(WM_TRAYWHEELUP) + FTarget.Count(WM_TRAYWHEELDOWN), 0);
}

// A hook left in place by a second install would post every step twice.
TEST_F(HookWine, InstallTwiceLeavesOneHookForTheNewTarget) {
    TTestWindow first;
    InstallWheelHook(first.Handle(), IconNow);
    InstallWheelHook(FTarget.Handle(), IconNow);
    EXPECT_EQ(WheelTarget(), FTarget.Handle());
    SendWheel(WHEEL_DELTA);
    EXPECT_TRUE(PumpUntil([&] { return FTarget.Count(WM_TRAYWHEELUP) >= 1; }));
    PumpFor(200);
    EXPECT_EQ(FTarget.Count(WM_TRAYWHEELUP), 1);
    EXPECT_EQ(first.Count(WM_TRAYWHEELUP), 0);
}

// Windows removes a low-level hook that once answers too late and says nothing; the handle held
// is stale then. The next install must not take it for a hook in place.
TEST_F(HookWine, AHookTheSystemRemovedComesBackAtTheNextInstall) {
    InstallWheelHook(FTarget.Handle(), IconNow);
    ASSERT_TRUE(UnhookWindowsHookEx(WheelHook()));
    SendWheel(WHEEL_DELTA);
    EXPECT_TRUE(PumpUntil([&] { return FUnder.Count(WM_MOUSEWHEEL) == 1; }));
    InstallWheelHook(FTarget.Handle(), IconNow);
    SendWheel(WHEEL_DELTA);
    EXPECT_TRUE(PumpUntil([&] { return FTarget.Count(WM_TRAYWHEELUP) == 1; }));
    PumpFor(100);
    EXPECT_EQ(FUnder.Count(WM_MOUSEWHEEL), 1);
}

TEST_F(HookWine, RemoveThenInstallAgainGivesAWorkingHook) {
    RemoveWheelHook();
    EXPECT_EQ(WheelHook(), nullptr);
    InstallWheelHook(FTarget.Handle(), IconNow);
    RemoveWheelHook();
    EXPECT_EQ(WheelHook(), nullptr);
    EXPECT_EQ(WheelTarget(), FTarget.Handle());
    SendWheel(WHEEL_DELTA);
    EXPECT_TRUE(PumpUntil([&] { return FUnder.Count(WM_MOUSEWHEEL) == 1; }));
    InstallWheelHook(FTarget.Handle(), IconNow);
    EXPECT_NE(WheelHook(), nullptr);
    SendWheel(-WHEEL_DELTA);
    EXPECT_TRUE(PumpUntil([&] { return FTarget.Count(WM_TRAYWHEELDOWN) == 1; }));
    EXPECT_EQ(FUnder.Count(WM_MOUSEWHEEL), 1);
}

// Leaving the icon drops a part of a notch: it does not complete one on the next visit.
TEST_F(HookWine, APartOfANotchDoesNotOutliveTheHook) {
    InstallWheelHook(FTarget.Handle(), IconNow);
    for (int i = 0; i < 3; ++i)
        SendWheel(30);
    EXPECT_TRUE(PumpUntil([&] { return ChainSaw.size() == 3; }));
    RemoveWheelHook();
    InstallWheelHook(FTarget.Handle(), IconNow);
    SendWheel(30);
    EXPECT_TRUE(PumpUntil([&] { return ChainSaw.size() == 4; }));
    PumpFor(100);
    EXPECT_EQ(FTarget.Count(WM_TRAYWHEELUP), 0);
    for (int i = 0; i < 3; ++i)
        SendWheel(30);
    EXPECT_TRUE(PumpUntil([&] { return FTarget.Count(WM_TRAYWHEELUP) == 1; }));
}

// A turn off the icon goes to the window under it, even before the exit has been handled, and the
// first move or turn off the icon tells the exit, once.
TEST_F(HookWine, OffTheIconTheWheelPassesOnAndTheExitIsToldOnce) {
    InstallWheelHook(FTarget.Handle(), IconNow);
    const POINT beside{Inside.x + 40, Inside.y};
    MouseAt(beside, MOUSEEVENTF_WHEEL, WHEEL_DELTA);
    MouseAt({beside.x + 5, beside.y}, 0);
    EXPECT_TRUE(PumpUntil([&] { return FUnder.Count(WM_MOUSEWHEEL) == 1; }));
    PumpFor(100);
    EXPECT_EQ(FTarget.Count(WM_TRAYWHEELUP), 0);
    EXPECT_EQ(FTarget.Count(WM_TRAYPOINTEROFF), 1);
    // Icons that moved under a resting pointer: its bounds are asked again at the turn.
    InstallWheelHook(FTarget.Handle(), IconNow);
    SendWheel(WHEEL_DELTA);
    EXPECT_TRUE(PumpUntil([&] { return FTarget.Count(WM_TRAYWHEELUP) == 1; }));
    IconRect = {330, 290, 350, 310};
    SendWheel(WHEEL_DELTA);
    EXPECT_TRUE(PumpUntil([&] { return FUnder.Count(WM_MOUSEWHEEL) == 2; }));
    PumpFor(100);
    EXPECT_EQ(FTarget.Count(WM_TRAYWHEELUP), 1);
    EXPECT_EQ(FTarget.Count(WM_TRAYPOINTEROFF), 2);
}

} // namespace
