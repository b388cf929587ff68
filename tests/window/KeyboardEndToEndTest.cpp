// The keyboard on the tray icon of a real resident copy. Wine's shell has no keyboard path to a
// notification icon, so the test posts what Windows' shell sends there with version 4: Enter or
// Space as NIN_KEYSELECT, Shift+F10 or the Menu key as WM_CONTEXTMENU, both at the icon's
// upper-left corner, while the pointer stands far from the icon.
#include "window/DeviceEndToEnd.h"
#include "window/EndToEnd.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <memory>

using namespace hx::e2e;

namespace {

class KeyboardEndToEnd : public TDeviceEndToEnd {
protected:
    void TearDown() override {
        if (program) {
            EXPECT_TRUE(program->Close());
        }
        TDeviceEndToEnd::TearDown();
    }
    // A resident copy past its start, with the pointer far from its icon.
    bool Start() {
        MoveTo(Pointer);
        program = std::make_unique<TProgram>(L"");
        const HWND form = program->FindWindowOfClass(L"TMainForm", 10000);
        HWND label = nullptr;
        return form && Within(5000, [&] {
                   return (label = VolumeLabel(form)) && WindowText(label) == L"50%";
               });
    }
    // The shell's message for the copy's one icon (the first of its process, identifier 1), to
    // the hidden windows of the copy, among them the one that takes the icon's callbacks.
    void Shell(UINT event) {
        for (const HWND w : WindowsOfClass(program->Id(), L"THushletUtilWindow"))
            PostMessageW(w, WM_USER + 1024, MAKEWPARAM(Anchor().x, Anchor().y),
                         MAKELPARAM(event, 1));
    }
    // The icon's upper-left corner, at the right end of the taskbar.
    static POINT Anchor() {
        const POINT icon = TrayIconPoint();
        return {icon.x - 8, icon.y - 8};
    }
    static constexpr POINT Pointer{100, 100};
    std::unique_ptr<TProgram> program;
};

// Two presses, well apart: the telling of one press that Windows reports twice is a matter of
// the messages' times, tested through the icon's seam, where the times are the test's own.
TEST_F(KeyboardEndToEnd, EnterMutesAndUnmutesWithTheHintBesideTheIcon) {
    ASSERT_TRUE(Start());
    Shell(NIN_KEYSELECT);
    ASSERT_TRUE(Within(3000, [&] { return Muted(); }));
    ASSERT_TRUE(Within(3000, HintShown));
    RECT hint{};
    GetWindowRect(FindWindowW(L"THushletHintWindow", nullptr), &hint);
    EXPECT_GT(hint.right, Anchor().x - 50) << "beside the icon, not at the pointer";
    EXPECT_EQ(MuteWrites(), 1u);
    Sleep(500);
    Shell(NIN_KEYSELECT);
    EXPECT_TRUE(Within(3000, [&] { return !Muted(); }));
    EXPECT_EQ(MuteWrites(), 2u);
    EXPECT_EQ(Percent(), 50);
}

TEST_F(KeyboardEndToEnd, ShiftF10OpensTheMenuBesideTheIconAndEscClosesIt) {
    ASSERT_TRUE(Start());
    Shell(WM_CONTEXTMENU);
    HWND menu = nullptr;
    ASSERT_TRUE(Within(4000, [&] { return (menu = OpenMenu()) != nullptr; }));
    RECT m{};
    GetWindowRect(menu, &m);
    EXPECT_LE(m.bottom, Anchor().y) << "above the icon";
    EXPECT_GT(m.right, Anchor().x) << "at the icon, not at the pointer";
    EXPECT_GT(m.left, Pointer.x + 200);
    Key(VK_ESCAPE);
    EXPECT_TRUE(Within(3000, [] { return OpenMenu() == nullptr; }));
    EXPECT_FALSE(Muted());
    EXPECT_EQ(Writes(), 0u);
}

} // namespace
