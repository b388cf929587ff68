/*
 * Tests that forcing a window to the front works for a window of the same thread and for one while
 * another thread's window is in front, and that the system's foreground lock time-out is left as
 * it was found. The fixture writes Marker as the time-out before each test and restores the saved
 * value afterwards, so any value the forcing code leaves behind shows as something other than
 * Marker. The last test swaps the ForegroundSettings function pointer for a recorder to see which
 * flags the time-out write uses.
 */
#include "desktop/Foreground.h"
#include "desktop/TestWindow.h"
#include "harness/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <utility>
#include <vector>

namespace {

// Starts at 0, so a failed query reads as 0 rather than as leftover stack contents.
DWORD LockTimeout() {
    DWORD value = 0;
    SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &value, 0);
    return value;
}

// The set action takes the new value in the pointer argument itself, not through it, hence the
// casts; flags 0 neither saves it to the profile nor announces it.
void SetLockTimeout(DWORD value) {
    SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0,
                          reinterpret_cast<void*>(static_cast<UINT_PTR>(value)), 0);
}

// A distinctive lock time-out for the test, put back afterwards.
class ForegroundWine : public testing::Test {
protected:
    void SetUp() override {
        FSaved = LockTimeout();
        SetLockTimeout(Marker);
        // Without this check, the later comparisons with Marker would prove nothing if the write
        // had been refused.
        ASSERT_EQ(LockTimeout(), Marker);
    }
    void TearDown() override { SetLockTimeout(FSaved); }
    static constexpr DWORD Marker = 123457;

private:
    DWORD FSaved = 0;
};

TEST_F(ForegroundWine, WindowsOfThisThread) {
    TTestWindow first(WS_OVERLAPPEDWINDOW | WS_VISIBLE), second(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    SetForegroundWindow(first.Handle());
    PumpFor(50);
    ASSERT_EQ(GetForegroundWindow(), first.Handle());
    // Forcing the window that is already in front still answers true.
    EXPECT_TRUE(ForceForegroundWindow(first.Handle()));
    EXPECT_EQ(LockTimeout(), Marker);
    EXPECT_TRUE(ForceForegroundWindow(second.Handle()));
    EXPECT_EQ(GetForegroundWindow(), second.Handle());
    EXPECT_EQ(LockTimeout(), Marker);
}

TEST_F(ForegroundWine, WindowOfAnotherThreadInFront) {
    TTestWindow target(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // Atomic because the helper thread writes the handle and the flag is read across threads.
    std::atomic<HWND> other = nullptr;
    std::atomic<bool> stop = false;
    TThread thread([&] {
        TTestWindow window(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        SetForegroundWindow(window.Handle());
        other = window.Handle();
        PumpUntil([&] { return stop.load(); }, 10000);
    });
    // The force is only tested once the other thread's window is really in front.
    PumpUntil([&] { return other.load() != nullptr && GetForegroundWindow() == other.load(); });
    ASSERT_EQ(GetForegroundWindow(), other.load());
    EXPECT_TRUE(ForceForegroundWindow(target.Handle()));
    EXPECT_EQ(GetForegroundWindow(), target.Handle());
    EXPECT_EQ(LockTimeout(), Marker);
    // Stop is set before Join; otherwise Join would wait until the helper's pump ran out its
    // limit.
    stop = true;
    thread.Join();
}

// What the settings call was asked: action and flags of each call.
std::vector<std::pair<UINT, UINT>> SettingsCalls;
// Records the action and flags, then forwards the call so that the value really changes, as the
// check after the write expects.
BOOL WINAPI RecordSettings(UINT action, UINT param, PVOID value, UINT flags) {
    SettingsCalls.emplace_back(action, flags);
    return SystemParametersInfoW(action, param, value, flags);
}

// The time-out is lowered and put back around a right press: announcing each change would send
// every top-level window of the session a message and wait for it.
TEST_F(ForegroundWine, TheLockTimeOutIsWrittenWithoutAnAnnouncement) {
    SettingsCalls.clear();
    ForegroundSettings = RecordSettings;
    WriteForegroundLockTimeout(4321);
    // The real function is put back before any assertion, so a failing ASSERT cannot leave the
    // recorder in place for later tests.
    ForegroundSettings = SystemParametersInfoW;
    EXPECT_EQ(LockTimeout(), 4321u);
    ASSERT_EQ(SettingsCalls.size(), 1u);
    // Flags of 0 mean neither SPIF_SENDCHANGE nor SPIF_UPDATEINIFILE was passed.
    EXPECT_EQ(SettingsCalls[0], std::make_pair(UINT(SPI_SETFOREGROUNDLOCKTIMEOUT), 0u));
}

} // namespace
