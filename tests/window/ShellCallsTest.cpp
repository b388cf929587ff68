// What the program says to the shell about its icon, counted through the icon's seam against a
// stand-in that, like the shell, takes an icon once and changes only an icon it holds.
#include "window/MainFormFixture.h"

#include "harness/OpenMenu.h"
#include "tray/TrayFixture.h"

namespace {

using Calls = std::vector<DWORD>;
using hx::endpoint::SetDeviceName;

class ShellCallsTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        FakeShell::calls.clear();
        FakeShell::added.clear();
        FakeShell::failingAdds = 0;
        FakeShell::newestVersion = NOTIFYICON_VERSION_4;
        TrayPlatform.NotifyIcon = FakeShell::NotifyIcon;
        TrayPlatform.AddRetryInterval = 30;
    }
    void TearDown() override {
        TrayPlatform = {};
        MainFormTest::TearDown();
    }
    static std::wstring Tip(const ShellCall& call) { return call.record.szTip; }
};

// Each call waits for the shell's answer, seconds at a busy sign-in: only calls that can succeed.
TEST_F(ShellCallsTest, EachStartTalksToTheShellOnlyAboutAnIconItHolds) {
    const struct {
        const char* name;
        std::vector<std::wstring> params;
        Calls expected;
    } rows[] = {
        {"resident", {}, {NIM_ADD, NIM_SETVERSION}},
        {"one-shot /t", {L"/t"}, {}},
        {"one-shot 30", {L"30"}, {}},
        {"window /w", {L"/w"}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SetDevice(42, false);
        FakeShell::calls.clear();
        TMainForm* form = Create(row.params);
        EXPECT_EQ(FakeShell::Messages(), row.expected);
        FakeShell::calls.clear();
        EXPECT_TRUE(form->CloseQuery());
        delete form;
        const Calls closing = row.expected.empty() ? Calls{} : Calls{NIM_DELETE};
        EXPECT_EQ(FakeShell::Messages(), closing) << "nothing deleted that was never added";
    }
}

TEST_F(ShellCallsTest, TheAddCarriesThePictureAndTipOfTheDevicesState) {
    SetDevice(42, false);
    TMainForm* form = Create();
    ASSERT_EQ(FakeShell::Messages(), (Calls{NIM_ADD, NIM_SETVERSION}));
    const ShellCall& add = FakeShell::calls[0];
    EXPECT_EQ(Tip(add), L"音量 42%\r\nHushlet Test Speakers");
    EXPECT_EQ(add.record.uFlags & NIF_SHOWTIP, 0u) << "no standard tooltip beside the own hint";
    EXPECT_EQ(FakeShell::calls[1].record.TimeoutOrVersion.uVersion, 4u);
    EXPECT_EQ(form->TrayIcon->IconIndex(), 42);
    EXPECT_EQ(add.record.hIcon, form->TrayIcon->Icon()) << "the picture of 42, not the layout's 0";
}

// One notch, one flip of the mute, one new device: one change of the icon each, its picture and
// its tip together.
TEST_F(ShellCallsTest, EachChangeIsOneModifyCarryingTheTip) {
    SetDevice(42, false);
    TMainForm* form = Create();
    FakeShell::calls.clear();
    form->WMTrayWheelUp();
    ASSERT_EQ(FakeShell::Messages(), (Calls{NIM_MODIFY}));
    EXPECT_EQ(Tip(FakeShell::calls[0]), L"音量 43%\r\nHushlet Test Speakers");

    FakeShell::calls.clear();
    form->TrayIconKeySelect(form->TrayIcon, 1200, 780);
    ASSERT_EQ(FakeShell::Messages(), (Calls{NIM_MODIFY}));
    EXPECT_EQ(Tip(FakeShell::calls[0]), L"音量 ミュート\r\nHushlet Test Speakers");
    EXPECT_TRUE(State().Devices[0].Mute);

    fake->Access([](EndpointState& s) {
        s.DeviceCount = 2;
        SetDeviceName(s.Devices[1], u"USB Headset");
        SetDefaultDevice(s, 1);
    });
    SetDevice(7, false, 1);
    FakeShell::calls.clear();
    form->WatchDevice();
    ASSERT_EQ(FakeShell::Messages(), (Calls{NIM_MODIFY}));
    EXPECT_EQ(Tip(FakeShell::calls[0]), L"音量 7%\r\nUSB Headset");

    // A new name of the same device, level and mute unchanged.
    fake->Access([](EndpointState& s) { SetDeviceName(s.Devices[1], u"USB Headset 2"); });
    FakeShell::calls.clear();
    form->WatchDevice();
    ASSERT_EQ(FakeShell::Messages(), (Calls{NIM_MODIFY}));
    EXPECT_EQ(Tip(FakeShell::calls[0]), L"音量 7%\r\nUSB Headset 2");

    // A name longer than the record holds is cut.
    const std::u16string longName(200, u'n');
    fake->Access([&](EndpointState& s) { SetDeviceName(s.Devices[1], longName); });
    form->WatchDevice();
    EXPECT_EQ(Tip(FakeShell::calls.back()), L"音量 7%\r\n" + std::wstring(127 - 7, L'n'));
    delete form;
}

// A busy shell at sign-in, then a restarted one: the version follows every add it took.
TEST_F(ShellCallsTest, ARefusedAddIsTriedAgainAndARestartAddsAnew) {
    SetDevice(42, false);
    FakeShell::failingAdds = 1;
    TMainForm* form = Create();
    form->WMTrayWheelUp();
    EXPECT_EQ(FakeShell::Messages(), (Calls{NIM_ADD})) << "the change waits for the next try";
    ASSERT_TRUE(PumpUntil([] { return FakeShell::calls.size() >= 4; }));
    EXPECT_EQ(FakeShell::Messages(), (Calls{NIM_ADD, NIM_MODIFY, NIM_ADD, NIM_SETVERSION}));
    EXPECT_EQ(Tip(FakeShell::calls[2]), L"音量 43%\r\nHushlet Test Speakers");

    FakeShell::calls.clear();
    FakeShell::added.clear();
    SendMessageW(app->Handle(), WM_TASKBARCREATED, 0, 0);
    EXPECT_EQ(FakeShell::Messages(), (Calls{NIM_ADD, NIM_SETVERSION}));
    delete form;
}

// Where a menu showed, and that it was closed as Esc closes it, a moment after it opened.
struct TEscapedMenu {
    static inline RECT shown{};
    static void CALLBACK Look(HWND, UINT, UINT_PTR id, DWORD) {
        if (const HWND menu = hx::e2e::OpenMenu()) {
            GetWindowRect(menu, &shown);
            KillTimer(nullptr, id);
            EndMenu();
        }
    }
    UINT_PTR timer = SetTimer(nullptr, 0, 50, Look);
    ~TEscapedMenu() { KillTimer(nullptr, timer); }
};

// Shift+F10 on the icon: the menu above the icon's corner, whatever the pointer; closed without
// a choice, it gives the keyboard back to the notification area.
TEST_F(ShellCallsTest, AKeyboardMenuOpensAtTheIconAndGivesTheFocusBack) {
    TMainForm* form = Create();
    FakeShell::calls.clear();
    TEscapedMenu::shown = {};
    {
        TEscapedMenu escape;
        form->TrayIconKeyMenu(form->TrayIcon, 600, 400);
    }
    const RECT& m = TEscapedMenu::shown;
    if (GetSystemMetrics(SM_MENUDROPALIGNMENT))
        EXPECT_EQ(m.right, 600 + form->TrayIcon->IconSize());
    else
        EXPECT_EQ(m.left, 600);
    EXPECT_EQ(m.bottom, 400) << "above the icon";
    EXPECT_EQ(FakeShell::Messages(), (Calls{NIM_SETFOCUS}));
    delete form;
}

// "↑" and "↓" open the menu again where it was: beside the icon after the keyboard, with the
// keyboard given back after Esc; at the press after a right click.
TEST_F(ShellCallsTest, AStepReopensTheMenuWhereItWasOpened) {
    TMainForm* form = Create();
    {
        TEscapedMenu escape;
        form->TrayIconKeyMenu(form->TrayIcon, 600, 400);
    }
    FakeShell::calls.clear();
    TEscapedMenu::shown = {};
    {
        TEscapedMenu escape;
        form->PPUpClick(form->PPUp);
    }
    EXPECT_EQ(TEscapedMenu::shown.bottom, 400) << "above the icon";
    EXPECT_EQ(FakeShell::Messages(), (Calls{NIM_MODIFY, NIM_SETFOCUS}));

    {
        TEscapedMenu escape;
        form->TrayIconMouseDown(form->TrayIcon, mbRight, 0, 300, 200);
    }
    TEscapedMenu::shown = {};
    {
        TEscapedMenu escape;
        form->PPDownClick(form->PPDown);
    }
    EXPECT_EQ(TEscapedMenu::shown.left, 300) << "at the press";
    EXPECT_EQ(TEscapedMenu::shown.top, 200);
    delete form;
}

} // namespace
