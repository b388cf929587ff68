// The device watch run by the device's own notifications, with the one-second tick stopped.
#include "window/MainFormFixture.h"

#include "harness/Pump.h"

#include <mmdeviceapi.h>

namespace {

using hx::endpoint::SetDefaultDevice;
using hx::endpoint::SetDeviceName;

class DeviceNotificationTest : public MainFormTest {
protected:
    TMainForm* CreateWithoutTick() {
        TMainForm* form = Create();
        form->TimerChkVol->SetEnabled(false);
        return form;
    }
    // A fresh device beside a second one at 80 % named name, and a window on the first.
    TMainForm* CreateBesideASecondDevice(const char16_t* name) {
        fake->Access([name](EndpointState& s) {
            hx::endpoint::ResetEndpointState(s);
            s.DeviceCount = 2;
            SetDeviceName(s.Devices[1], name);
            s.Devices[1].Level = 0.8f;
        });
        return CreateWithoutTick();
    }
    void Destroy(TMainForm* form) {
        delete form;
        app->MainForm = nullptr;
    }
    // Waits until the window's notification message is queued, then dispatches everything.
    bool NotificationArrives(TMainForm* form) {
        const bool queued = WaitForPosted(form->Handle(), WM_AUDIOCHANGED);
        PumpFor(0);
        return queued;
    }
};

// What the window shows: volume label, mute box, device name, tray picture.
struct TShown {
    std::wstring Label;
    bool Muted;
    std::wstring Name;
    int Icon;
};

TEST_F(DeviceNotificationTest, AnOutsideChangeShowsWithoutATick) {
    struct {
        const char* what;
        void (*change)(hx::endpoint::EndpointState&);
        TShown shown;
    } const cases[] = {
        {"level",
         [](EndpointState& s) { s.Devices[0].Level = 0.3f; },
         {L"30%", false, L"Hushlet Test Speakers", 30}},
        {"mute",
         [](EndpointState& s) { s.Devices[0].Mute = 1; },
         {L"50%", true, L"Hushlet Test Speakers", 101}},
        {"switch to a device of the same name",
         [](EndpointState& s) { SetDefaultDevice(s, 1); },
         {L"80%", false, L"Hushlet Test Speakers", 80}},
        {"switch to another device",
         [](EndpointState& s) {
             SetDefaultDevice(s, 1);
             SetDeviceName(s.Devices[1], u"USB Headset");
         },
         {L"80%", false, L"USB Headset", 80}},
    };
    for (const auto& c : cases) {
        TMainForm* form = CreateBesideASecondDevice(u"Hushlet Test Speakers");
        fake->Access(c.change);
        EXPECT_TRUE(PumpUntil(
            [&] {
                return form->LabelVol->Caption() == c.shown.Label &&
                       form->CHKMute->Checked() == c.shown.Muted &&
                       form->MAudioName == c.shown.Name;
            },
            5000))
            << c.what << ": " << testing::PrintToString(form->LabelVol->Caption());
        EXPECT_EQ(form->LabelName->Caption(), c.shown.Name) << c.what;
        EXPECT_EQ(form->TrayIcon->IconIndex(), c.shown.Icon) << c.what;
        EXPECT_EQ(Writes(), 0u) << c.what;
        Destroy(form);
    }
}

// The window tells the notifier it took each message, so every later change is heard as well,
// not only the first.
TEST_F(DeviceNotificationTest, EachOfSeveralOutsideChangesShowsWithoutATick) {
    TMainForm* form = CreateWithoutTick();
    const std::pair<float, const wchar_t*> levels[] = {
        {0.3f, L"30%"}, {0.7f, L"70%"}, {0.2f, L"20%"}};
    for (const auto& [level, shown] : levels) {
        fake->Access([&](EndpointState& s) { s.Devices[0].Level = level; });
        EXPECT_TRUE(PumpUntil([&] { return form->LabelVol->Text() == shown; }, 5000))
            << testing::PrintToString(shown);
    }
    EXPECT_EQ(Writes(), 0u);
}

// The program's device is the console role's. Windows tells a switch for each role it moves, and
// a person may set the communications device (or, through other programs, the multimedia one)
// alone: only a switch of the console role moves the program, at once.
TEST_F(DeviceNotificationTest, OnlyTheConsoleRolesSwitchMovesTheProgram) {
    const struct {
        ERole role;
        TShown shown;
    } cases[] = {
        {eCommunications, {L"50%", false, L"Hushlet Test Speakers", 50}},
        {eMultimedia, {L"50%", false, L"Hushlet Test Speakers", 50}},
        {eConsole, {L"80%", false, L"USB Headset", 80}},
    };
    for (const auto& c : cases) {
        TMainForm* form = CreateBesideASecondDevice(u"USB Headset");
        fake->Access([&](EndpointState& s) { s.DefaultIndex[c.role] = 1; });
        if (c.role == eConsole) {
            EXPECT_TRUE(PumpUntil([&] { return form->MAudioName == c.shown.Name; }, 5000));
        } else {
            // Whatever the notifications, a look of the program's own stays on its device.
            PumpFor(0);
            form->TimerChkVolTimer(form->TimerChkVol);
        }
        EXPECT_EQ(form->MAudioName, c.shown.Name) << c.role;
        EXPECT_EQ(form->LabelVol->Text(), c.shown.Label) << c.role;
        EXPECT_EQ(form->TrayIcon->IconIndex(), c.shown.Icon) << c.role;
        EXPECT_EQ(Writes(), 0u) << c.role;
        Destroy(form);
    }
}

TEST_F(DeviceNotificationTest, ADeviceThatAppearsIsAdoptedWithoutATick) {
    fake->Access([](EndpointState& s) { s.DeviceCount = 0; });
    TMainForm* form = CreateWithoutTick();
    fake->Access([](EndpointState& s) {
        s.DeviceCount = 1;
        s.Devices[0].Level = 0.6f;
    });
    EXPECT_TRUE(PumpUntil([&] { return form->MVol == 60; }, 5000));
    EXPECT_EQ(form->MAudioName, L"Hushlet Test Speakers");
    EXPECT_EQ(Writes(), 0u);
}

// The program's own write notifies too; the watch it runs finds nothing to write back.
TEST_F(DeviceNotificationTest, TheProgramsOwnChangeNotifiesAndWritesNothingBack) {
    TMainForm* form = CreateWithoutTick();
    std::uint16_t key = VK_UP;
    form->FormKeyDown(form, key, 0);
    ASSERT_EQ(State().LevelWrites, 1u);
    ASSERT_TRUE(NotificationArrives(form));
    EXPECT_EQ(State().LevelWrites, 1u);
    EXPECT_EQ(State().MuteWrites, 0u);
    EXPECT_EQ(form->LabelVol->Caption(), L"51%");
}

} // namespace
