// A real "/w" copy against the shared test endpoint: the window follows what other programs
// and the system do to the device (a change, a switch, a device that comes later, a restart of
// the audio service), writes nothing back, and the next key reaches the device it shows.
#include "harness/Processes.h"
#include "window/EndToEnd.h"
#include "tools/endpoint/SharedEndpoint.h"

#include <gtest/gtest.h>

#include <memory>

using namespace hx::e2e;
using namespace hx::endpoint;

namespace {

class WindowEndToEnd : public testing::Test {
protected:
    void SetUp() override {
        device = OpenFreshSharedEndpoint();
        ASSERT_TRUE(device);
        device->Access([&](EndpointState& s) { Prepare(s); });
        program = std::make_unique<TProgram>(L"/w");
        ASSERT_TRUE(program->Started());
        form = program->FindWindowOfClass(L"TMainForm", 10000);
        ASSERT_TRUE(form);
        // The volume is the label on the panel; the device name the one that is not the help,
        // told apart once creation has filled them.
        ASSERT_TRUE(Within(3000, [&] {
            for (HWND label : Children(form, L"TLabel"))
                if (GetParent(label) != form)
                    labelVol = label;
            return WindowText(labelVol) == StartLabel();
        })) << testing::PrintToString(WindowText(labelVol));
        for (HWND label : Children(form, L"TLabel"))
            if (GetParent(label) == form && !WindowText(label).starts_with(L"\r\n"))
                labelName = label;
        ASSERT_TRUE(labelName);
        device->Access([](EndpointState& s) { s.LevelWrites = s.MuteWrites = 0; });
    }
    void TearDown() override {
        if (program) {
            EXPECT_TRUE(program->Close());
        }
        if (device)
            device->Access([](EndpointState& s) { ResetEndpointState(s); });
    }
    // What a screen reader reads for the device-name line: the name and what a click does.
    static std::wstring NameLine(const std::wstring& device) {
        const std::wstring opens = L"クリックでサウンド コントロール パネルを開く";
        return device.empty() ? opens : device + L" (" + opens + L")";
    }
    // The device list the copy finds when it starts, and what its volume label then shows.
    virtual void Prepare(EndpointState&) {}
    virtual std::wstring StartLabel() { return L"50%"; }
    // A change made by another program, as a person's volume keys or mixer make it.
    static void RunTool(const wchar_t* command) {
        TProgram tool(command, L"hxendpoint.exe");
        DWORD code = 99;
        ASSERT_TRUE(tool.WaitExit(15000, &code)) << command;
        ASSERT_EQ(code, 0u) << command;
    }
    // A person's key on the window, which has the keyboard.
    void Press(WORD key) {
        ASSERT_TRUE(Within(3000, [&] { return TakesKeys(form); }));
        Key(key);
    }
    int PercentOf(unsigned index) {
        return device->Access(
            [&](EndpointState& s) { return int(s.Devices[index].Level * 100.0f + 0.5f); });
    }
    unsigned Writes() {
        return device->Access([](EndpointState& s) { return s.LevelWrites + s.MuteWrites; });
    }
    bool MuteTicked() {
        const auto boxes = Children(form, L"Button");
        return boxes.size() == 1 && SendMessageW(boxes[0], BM_GETCHECK, 0, 0) == BST_CHECKED;
    }

    std::shared_ptr<TEndpointStore> device;
    std::unique_ptr<TProgram> program;
    HWND form = nullptr;
    HWND labelName = nullptr;
    HWND labelVol = nullptr;
};

TEST_F(WindowEndToEnd, TheWindowShowsAndFollowsAnOutsideVolume) {
    EXPECT_TRUE(Within(3000, [&] { return IsWindowVisible(form) != FALSE; }));
    EXPECT_EQ(WindowText(form), L"Hushlet2");
    EXPECT_EQ(WindowText(labelName), NameLine(L"Hushlet Test Speakers"));
    RunTool(L"level 0.3");
    EXPECT_TRUE(ByTheNextLook(*device, form, [&] { return WindowText(labelVol) == L"30%"; }));
    EXPECT_FALSE(MuteTicked());
    ASSERT_TRUE(LookedAgain(*device, form));
    EXPECT_EQ(Writes(), 0u) << "another look: still nothing to write";
}

TEST_F(WindowEndToEnd, MutingElsewhereTicksTheBox) {
    RunTool(L"mute on");
    EXPECT_TRUE(ByTheNextLook(*device, form, [&] { return MuteTicked(); }));
    EXPECT_EQ(WindowText(labelVol), L"50% ミュート");
    ASSERT_TRUE(LookedAgain(*device, form));
    EXPECT_EQ(Writes(), 0u);
}

// After a restart of the audio service the open endpoint answers nothing but
// AUDCLNT_E_DEVICE_INVALIDATED; the copy opens the device again and keeps following it.
TEST_F(WindowEndToEnd, AfterTheAudioServiceRestartsTheNumberStillFollowsTheDevice) {
    RunTool(L"invalidate");
    RunTool(L"level 0.35");
    EXPECT_TRUE(ByTheNextLook(*device, form, [&] { return WindowText(labelVol) == L"35%"; }));
    EXPECT_EQ(Writes(), 0u);
    Press(VK_UP);
    EXPECT_TRUE(ByTheNextLook(*device, form, [&] { return PercentOf(0) == 36; }));
    EXPECT_EQ(WindowText(labelVol), L"36%");
}

// A driver that reports a level a little past either end: the window shows that end, as it does
// any level it reads, and the next key steps from there.
TEST_F(WindowEndToEnd, ALevelPastEitherEndShowsAtThatEnd) {
    const std::pair<float, const wchar_t*> levels[] = {{1.25f, L"100%"}, {-0.25f, L"0%"}};
    for (const auto& [level, shown] : levels) {
        device->Access([&](EndpointState& s) { s.Devices[0].Level = level; });
        EXPECT_TRUE(ByTheNextLook(*device, form, [&] { return WindowText(labelVol) == shown; }))
            << level;
    }
    EXPECT_EQ(Writes(), 0u);
    Press(VK_UP);
    EXPECT_TRUE(ByTheNextLook(*device, form, [&] { return PercentOf(0) == 1; }));
    EXPECT_EQ(WindowText(labelVol), L"1%");
}

// Three devices, two of them of one name, and one whose name is far longer than the window.
class WindowDeviceSwitch : public WindowEndToEnd {
protected:
    void Prepare(EndpointState& s) override {
        s.DeviceCount = 3;
        SetDeviceName(s.Devices[1], kLongName);
        s.Devices[1].Level = 0.2f;
        SetDeviceName(s.Devices[2], kDefaultDeviceName);
        s.Devices[2].Level = 0.8f;
    }
    static constexpr std::u16string_view kLongName =
        u"Hushlet Test Headphones (USB Audio Device with a long name, connected on port 3)";
};

// The device is told by its id, not its name: two of one name are two devices. The name and
// the level of the new device show together, and the next key reaches it alone.
TEST_F(WindowDeviceSwitch, ASwitchShowsTheNewDeviceWholeAndTheNextKeyReachesIt) {
    ASSERT_GE(kLongName.size(), 80u);
    struct {
        const wchar_t* command;
        unsigned index;
        std::wstring name;
        const wchar_t* shown;
    } const cases[] = {
        {L"default 1", 1, std::wstring(kLongName.begin(), kLongName.end()), L"20%"},
        {L"default 2", 2, L"Hushlet Test Speakers", L"80%"},
    };
    for (const auto& c : cases) {
        const int others[] = {PercentOf(0), PercentOf(1), PercentOf(2)};
        RunTool(c.command);
        EXPECT_TRUE(ByTheNextLook(*device, form, [&] { return WindowText(labelVol) == c.shown; }))
            << c.command;
        EXPECT_EQ(WindowText(labelName), NameLine(c.name)) << c.command;
        EXPECT_EQ(Writes(), 0u) << c.command;
        Press(VK_UP);
        EXPECT_TRUE(ByTheNextLook(*device, form, [&] {
            return PercentOf(c.index) == others[c.index] + 1;
        })) << c.command;
        for (unsigned i = 0; i < 3; ++i) {
            if (i != c.index) {
                EXPECT_EQ(PercentOf(i), others[i]) << c.command << " device " << i;
            }
        }
        device->Access([](EndpointState& s) { s.LevelWrites = s.MuteWrites = 0; });
    }
}

// Windows lets a person set the communications device apart from the default device; the copy
// follows the default device (the console role's) alone, and the next key reaches that one.
TEST_F(WindowDeviceSwitch, OnlyTheDefaultDeviceIsFollowedNotTheCommunicationsOne) {
    RunTool(L"default 1 communications");
    RunTool(L"default 2 console");
    EXPECT_TRUE(ByTheNextLook(*device, form, [&] { return WindowText(labelVol) == L"80%"; }));
    EXPECT_EQ(WindowText(labelName), NameLine(L"Hushlet Test Speakers"));
    Press(VK_UP);
    EXPECT_TRUE(ByTheNextLook(*device, form, [&] { return PercentOf(2) == 81; }));
    EXPECT_EQ(PercentOf(1), 20);
    EXPECT_EQ(PercentOf(0), 50);
}

// A headset that is the only output, plugged in after the copy started.
class WindowWithoutDevice : public WindowEndToEnd {
protected:
    void Prepare(EndpointState& s) override { s.DeviceCount = 0; }
    std::wstring StartLabel() override { return L"0%"; }
};

TEST_F(WindowWithoutDevice, ADeviceThatComesLaterIsAdoptedAndTheNextKeyReachesIt) {
    EXPECT_EQ(WindowText(labelName), NameLine(L""));
    RunTool(L"add \"Hushlet Test Headset\"");
    device->Access([](EndpointState& s) { s.Devices[0].Level = 0.6f, s.Devices[0].Mute = 1; });
    EXPECT_TRUE(ByTheNextLook(
        *device, form, [&] { return WindowText(labelVol) == L"60% ミュート" && MuteTicked(); }));
    EXPECT_EQ(WindowText(labelName), NameLine(L"Hushlet Test Headset"));
    EXPECT_EQ(Writes(), 0u);
    Press(VK_DOWN);
    EXPECT_TRUE(ByTheNextLook(*device, form, [&] { return PercentOf(0) == 59; }));
}

} // namespace
