// The once-a-second watch: outside changes of volume, mute and output device.
#include "window/MainFormFixture.h"

#include "harness/Pixels.h"
#include "ui/Owners.h"

#include <cmath>
#include <limits>

namespace {

using hx::endpoint::SetDeviceName;

// What a shown window has drawn, read off it.
std::vector<COLORREF> Drawn(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT r{};
    GetClientRect(window, &r);
    TWindowDC dc(window);
    TOwnedMemoryDC memory(CreateCompatibleDC(dc.Get()));
    TOwnedBitmap bitmap(CreateCompatibleBitmap(dc.Get(), r.right, r.bottom));
    {
        TSelectedObject selected(memory.get(), bitmap.get());
        BitBlt(memory.get(), 0, 0, r.right, r.bottom, dc.Get(), 0, 0, SRCCOPY);
    }
    return BitmapPixels(bitmap.get(), r.right, r.bottom);
}

// A level that is no number: what the device answers cannot be read as a percent.
const float Unreadable = std::numeric_limits<float>::quiet_NaN();

class DeviceWatchTest : public MainFormTest {
protected:
    void Tick() { form->TimerChkVolTimer(form->TimerChkVol); }
    void SwitchDefault(int index) {
        fake->Access([&](EndpointState& s) { hx::endpoint::SetDefaultDevice(s, index); });
    }
    void AddSecondDevice(const char16_t* name, int percent) {
        fake->Access([&](EndpointState& s) {
            s.DeviceCount = 2;
            SetDeviceName(s.Devices[1], name);
        });
        SetDevice(percent, false, 1);
    }
    TMainForm* form = nullptr;
};

TEST_F(DeviceWatchTest, AdoptsAnOutsideVolumeWithoutWritingBack) {
    SetDevice(50, false);
    form = Create();
    SetDevice(30, false);
    Tick();
    EXPECT_EQ(form->MVol, 30);
    EXPECT_EQ(form->LabelVol->Caption(), L"30%");
    EXPECT_EQ(form->UpDown->Position(), 30);
    EXPECT_EQ(form->PPVolDisp->Caption, L"30% [ウィンドウ表示]");
    EXPECT_EQ(Writes(), 0u);
}

// A level a device answers a little past either end shows at that end, as any other level does.
TEST_F(DeviceWatchTest, AnOutsideVolumeAtEitherEndIsAdoptedAsWell) {
    SetDevice(50, false);
    form = Create();
    const std::pair<float, int> cases[] = {{0.0f, 0}, {1.0f, 100}, {-0.25f, 0}, {1.5f, 100}};
    for (const auto& [level, percent] : cases) {
        fake->Access([&](EndpointState& s) { s.Devices[0].Level = level; });
        Tick();
        EXPECT_EQ(form->MVol, percent) << level;
        EXPECT_EQ(form->LabelVol->Caption(), std::to_wstring(percent) + L"%") << level;
    }
    EXPECT_EQ(Writes(), 0u);
}

TEST_F(DeviceWatchTest, AdoptsAnOutsideMuteAndMovesTheFocusTargetToTheUpDown) {
    SetDevice(50, false);
    form = Create();
    EXPECT_EQ(form->ActiveControl(), nullptr);
    SetDevice(50, true);
    Tick();
    EXPECT_TRUE(form->CHKMute->Checked());
    EXPECT_EQ(form->LabelVol->Caption(), L"50%");
    EXPECT_EQ(form->ActiveControl(), form->UpDown);
    EXPECT_EQ(Writes(), 0u);
}

TEST_F(DeviceWatchTest, ATickWithNothingChangedLeavesEverythingAlone) {
    SetDevice(40, true);
    form = Create();
    form->LabelVol->SetCaption(L"x"); // would be redrawn if the tick applied
    Tick();
    EXPECT_EQ(form->LabelVol->Caption(), L"x");
    EXPECT_EQ(Writes(), 0u);
}

// The device is known by its id: a switch to another device is followed whatever its name,
// and the new device's level and mute show at once.
TEST_F(DeviceWatchTest, ASwitchIsFollowedByIdAndTheNewDeviceShowsAtOnce) {
    for (const char16_t* name : {u"USB Headset", u"Hushlet Test Speakers"}) {
        const auto label = testing::PrintToString(std::u16string(name));
        fake->Access([](EndpointState& s) { hx::endpoint::ResetEndpointState(s); });
        SetDevice(50, false);
        AddSecondDevice(name, 80);
        SetDevice(80, true, 1);
        form = Create();
        SwitchDefault(1);
        Tick();
        EXPECT_EQ(form->MAudioName,
                  std::wstring(name, name + std::char_traits<char16_t>::length(name)))
            << label;
        EXPECT_EQ(form->LabelName->Caption(), form->MAudioName) << label;
        EXPECT_EQ(form->MVol, 80) << label;
        EXPECT_EQ(form->LabelVol->Caption(), L"80%") << label;
        EXPECT_TRUE(form->CHKMute->Checked()) << label;
        EXPECT_EQ(Writes(), 0u) << label;
        // The next key reaches the new device only.
        std::uint16_t key = VK_UP;
        form->FormKeyDown(form, key, 0);
        EXPECT_EQ(DevicePercent(1), 81) << label;
        EXPECT_EQ(DevicePercent(0), 50) << label;
        delete form;
        app->MainForm = nullptr;
    }
}

TEST_F(DeviceWatchTest, TheFriendlyNameArrivesWholeAndARenameShows) {
    const std::u16string longName =
        u"Speakers (High Definition Audio Device on the second sound card, front panel jack 2)";
    ASSERT_GE(longName.size(), 80u);
    fake->Access([&](EndpointState& s) { SetDeviceName(s.Devices[0], longName); });
    form = Create();
    const std::wstring whole(longName.begin(), longName.end());
    EXPECT_EQ(form->MAudioName, whole);
    EXPECT_EQ(form->LabelName->Caption(), whole);
    // Wider than the window, the line ends in an ellipsis: it looks like a start of the name
    // that fits, with the ellipsis written out.
    form->Show();
    const HWND line = form->LabelName->Handle();
    RECT client{};
    GetClientRect(line, &client);
    const long width = client.right;
    const std::vector<COLORREF> drawn = Drawn(line);
    bool cut = false;
    for (std::size_t n = 1; n < whole.size() && !cut; ++n) {
        for (const wchar_t* ellipsis : {L"...", L"\u2026"}) {
            const std::wstring shorter = whole.substr(0, n) + ellipsis;
            if (form->LabelName->TextExtent(shorter, DT_NOPREFIX).cx > width)
                continue;
            form->LabelName->SetCaption(shorter);
            cut = cut || Drawn(line) == drawn;
        }
    }
    EXPECT_TRUE(cut);
    form->LabelName->SetCaption(whole);
    fake->Access([&](EndpointState& s) { SetDeviceName(s.Devices[0], u"Renamed"); });
    Tick();
    EXPECT_EQ(form->MAudioName, L"Renamed");
    EXPECT_EQ(Writes(), 0u);
}

TEST_F(DeviceWatchTest, ADeviceThatComesBackIsAdoptedAndTheNextKeyReachesIt) {
    SetDevice(50, false);
    form = Create();
    fake->Access([](EndpointState& s) { s.RemovedCount = s.DeviceCount, s.DeviceCount = 0; });
    Tick();
    EXPECT_TRUE(AudioEndpointId().empty());
    EXPECT_EQ(form->LabelName->Caption(), L"");
    // Keys while there is no device move the picture only.
    std::uint16_t key = VK_UP;
    form->FormKeyDown(form, key, 0);
    EXPECT_EQ(form->MVol, 51);
    fake->Access([](EndpointState& s) { s.DeviceCount = s.RemovedCount; });
    SetDevice(70, true);
    Tick();
    EXPECT_FALSE(AudioEndpointId().empty());
    EXPECT_EQ(form->LabelName->Caption(), L"Hushlet Test Speakers");
    EXPECT_EQ(form->MVol, 70);
    EXPECT_TRUE(form->CHKMute->Checked());
    EXPECT_EQ(Writes(), 0u);
    form->FormKeyDown(form, key, 0);
    EXPECT_EQ(DevicePercent(), 71);
}

TEST_F(DeviceWatchTest, WithoutADeviceAtStartALaterOneIsAdopted) {
    fake->Access([](EndpointState& s) { s.DeviceCount = 0; });
    form = Create();
    EXPECT_EQ(form->LabelVol->Caption(), L"0%");
    fake->Access([](EndpointState& s) { s.DeviceCount = 1; });
    SetDevice(60, false);
    Tick();
    EXPECT_EQ(form->MAudioName, L"Hushlet Test Speakers");
    EXPECT_EQ(form->MVol, 60);
    EXPECT_EQ(form->LabelVol->Caption(), L"60%");
    EXPECT_EQ(Writes(), 0u);
    std::uint16_t key = VK_DOWN;
    form->FormKeyDown(form, key, 0);
    EXPECT_EQ(DevicePercent(), 59);
}

TEST_F(DeviceWatchTest, ALevelThatCannotBeReadIsNeitherShownNorWritten) {
    SetDevice(50, false);
    form = Create();
    fake->Access([](EndpointState& s) { s.Devices[0].Level = Unreadable; });
    Tick();
    Tick();
    EXPECT_EQ(form->MVol, 50);
    EXPECT_EQ(form->LabelVol->Caption(), L"50%");
    EXPECT_EQ(Writes(), 0u);
    SetDevice(30, false);
    Tick();
    EXPECT_EQ(form->MVol, 30);
    EXPECT_EQ(Writes(), 0u);
}

// After a restart of the audio service the open endpoint answers every call with
// AUDCLNT_E_DEVICE_INVALIDATED while the device stays the same.
TEST_F(DeviceWatchTest, AnInvalidatedEndpointIsReopenedAtOnce) {
    SetDevice(50, false);
    form = Create();
    fake->Access([](EndpointState& s) { ++s.Generation; });
    SetDevice(40, true);
    Tick();
    EXPECT_EQ(form->MVol, 40);
    EXPECT_TRUE(form->CHKMute->Checked());
    EXPECT_EQ(Writes(), 0u);
    // A person's change on an endpoint that was invalidated in the meantime still lands.
    fake->Access([](EndpointState& s) { ++s.Generation; });
    form->MVol = 33;
    form->ApplyVolume();
    EXPECT_EQ(DevicePercent(), 33);
    EXPECT_EQ(State().LastLevel, PercentToLevel(33));
}

// While the level cannot be read, a 0 that a person chooses is their level and is written, by
// whichever input it comes; a mute flip chooses no level, and the unread one is not written.
TEST_F(DeviceWatchTest, WhileTheLevelCannotBeReadOnlyAChosenLevelIsWritten) {
    const struct {
        const char* name;
        void (*input)(TMainForm*);
        bool chosen;
    } inputs[] = {
        {"End",
         [](TMainForm* f) {
             std::uint16_t k = VK_END;
             f->FormKeyDown(f, k, 0);
         },
         true},
        {"tray 0%", [](TMainForm* f) { f->PPVolClick(f->MPPVol[0]); }, true},
        {"label 0%", [](TMainForm* f) { f->PPUpDownClick(f->MPPUpDown[10]); }, true},
        {"up-down", [](TMainForm* f) { f->UpDown->SetPosition(0), f->UpDownClick(f->UpDown); },
         true},
        {"Delete",
         [](TMainForm* f) {
             std::uint16_t k = VK_DELETE;
             f->FormKeyDown(f, k, 0);
         },
         false},
        {"tray left press",
         [](TMainForm* f) { f->TrayIconMouseDown(f->TrayIcon, mbLeft, 0, 10, 10); }, false},
        {"mute box", [](TMainForm* f) { f->CHKMute->SetChecked(true); }, false},
    };
    for (const auto& [name, input, chosen] : inputs) {
        fake->Access([](EndpointState& s) {
            hx::endpoint::ResetEndpointState(s);
            s.Devices[0].Level = Unreadable;
        });
        form = Create();
        ASSERT_EQ(form->MVol, 0) << name;
        input(form);
        if (chosen) {
            EXPECT_EQ(State().LevelWrites, 1u) << name;
            EXPECT_EQ(State().Devices[0].Level, 0.0f) << name;
        } else {
            EXPECT_TRUE(State().Devices[0].Mute) << name;
            EXPECT_EQ(State().LevelWrites, 0u) << name;
            EXPECT_TRUE(std::isnan(State().Devices[0].Level)) << name;
        }
        delete form;
        app->MainForm = nullptr;
    }
}

TEST_F(DeviceWatchTest, TheTimerRunsTheWatchOnceASecond) {
    SetDevice(50, false);
    form = Create();
    EXPECT_TRUE(form->TimerChkVol->Enabled());
    EXPECT_EQ(form->TimerChkVol->Interval(), 1000u);
    SetDevice(35, false);
    const DWORD until = GetTickCount() + 2500;
    while (form->MVol != 35 && GetTickCount() < until) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        app->ProcessMessages();
    }
    EXPECT_EQ(form->MVol, 35);
}

} // namespace
