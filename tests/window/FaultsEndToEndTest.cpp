// Real copies of the program under faults: the output device taken away while it runs, a crowd
// of one-shot copies beside a resident one, a read-only settings file, and the objects a resident
// copy holds over many volume changes.
#include "harness/Processes.h"
#include "shell/TrayWheel.h"
#include "window/DeviceEndToEnd.h"
#include "window/EndToEnd.h"
#include "tools/endpoint/EndpointProbe.h"
#include "tools/endpoint/SharedEndpoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

using namespace hx::e2e;
using namespace hx::endpoint;

namespace {

const char SeededSettings[] = "[Window]\r\nTop=150\r\nLeft=260\r\n\r\n[Extra]\r\nKey=Value\r\n\r\n";

void PutSettings(const std::string& text) {
    std::filesystem::create_directories(SettingsFile().parent_path());
    std::ofstream(SettingsFile(), std::ios::binary) << text;
}

std::string GetSettings() {
    std::ostringstream text;
    text << std::ifstream(SettingsFile(), std::ios::binary).rdbuf();
    return text.str();
}

// The non-empty lines of an ini text; a stray byte or a torn line shows as a line of its own.
std::vector<std::string> IniLines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos)
            end = text.size();
        if (end > at)
            lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// Files a settings save writes beside the file before moving them over it.
int TemporariesBesideSettings() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SettingsFile().parent_path()))
        count += entry.path().extension() == L".tmp";
    return count;
}

BOOL CALLBACK CountChild(HWND, LPARAM count) {
    ++*reinterpret_cast<long*>(count);
    return TRUE;
}

struct TWindowCount {
    DWORD Pid;
    long Count;
};

BOOL CALLBACK CountWindowsOf(HWND window, LPARAM param) {
    auto* counting = reinterpret_cast<TWindowCount*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == counting->Pid) {
        ++counting->Count;
        EnumChildWindows(window, CountChild, LPARAM(&counting->Count));
    }
    return TRUE;
}

// Volume changes for the leak check. One takes 15 to 25 ms under Wine on a busy machine, so
// the suite runs 2000; HX_LEAK_CHANGES asks for more (10000 takes about four minutes).
int Changes() {
    wchar_t text[16] = {};
    const int asked = GetEnvironmentVariableW(L"HX_LEAK_CHANGES", text, 16) ? _wtoi(text) : 0;
    return asked > 0 ? asked : 2000;
}

struct TGuiObjects {
    long Gdi;
    long User;
};

// The system's own counts where it keeps them. Wine 8 answers GetGuiResources with 0; there
// the test endpoint inside the process counts its GDI objects, and the windows the process
// owns stand in for USER objects.
TGuiObjects GuiObjects(TEndpointStore& device, HANDLE process, DWORD pid) {
    const DWORD gdi = GetGuiResources(process, GR_GDIOBJECTS);
    if (gdi != 0)
        return {long(gdi), long(GetGuiResources(process, GR_USEROBJECTS))};
    TWindowCount windows{pid, 0};
    EnumWindows(CountWindowsOf, LPARAM(&windows));
    return {AskGdiObjects(device, pid), windows.Count};
}

class FaultsEndToEnd : public TDeviceEndToEnd {
protected:
    void TearDown() override {
        TDeviceEndToEnd::TearDown();
        SetFileAttributesW(SettingsFile().c_str(), FILE_ATTRIBUTE_NORMAL);
        std::filesystem::remove(SettingsFile());
    }
    // A resident copy whose volume label shows the fresh device's 50%.
    HWND StartResident() {
        resident = std::make_unique<TProgram>(L"");
        const HWND form = resident->FindWindowOfClass(L"TMainForm", 10000);
        if (form && !Within(3000, [&] { return WindowText(VolumeLabel(form)) == L"50%"; }))
            return nullptr;
        return form;
    }
    static void RunTool(const wchar_t* command) {
        TProgram tool(command, L"hxendpoint.exe");
        DWORD code = 99;
        // The tool once took more than five seconds to end under Wine.
        ASSERT_TRUE(tool.WaitExit(15000, &code)) << command;
        ASSERT_EQ(code, 0u) << command;
    }
    static void ExpectClosesCleanly(TProgram& copy) {
        ASSERT_TRUE(copy.Close());
        DWORD code = 99;
        copy.WaitExit(0, &code);
        EXPECT_EQ(code, 0u);
    }

    std::unique_ptr<TProgram> resident;
};

// The only output goes away (a monitor's speakers asleep, a headset unplugged) and comes back.
TEST_F(FaultsEndToEnd, ARemovedDeviceThatComesBackIsAdoptedAndTheWheelReachesIt) {
    const HWND form = StartResident();
    ASSERT_TRUE(form);
    device->Access([](EndpointState& s) { s.Devices[0].Level = 0.3f; });
    ASSERT_TRUE(Within(3000, [&] { return WindowText(VolumeLabel(form)) == L"30%"; }));

    RunTool(L"remove");
    ASSERT_TRUE(LookedAgain(*device, form));
    EXPECT_TRUE(resident->Running());
    EXPECT_EQ(Writes(), 0u) << "nothing is written to a device that is gone";
    EXPECT_EQ(WindowText(VolumeLabel(form)), L"30%");

    RunTool(L"restore");
    device->Access([](EndpointState& s) { s.Devices[0].Level = 0.7f, s.Devices[0].Mute = 1; });
    // The label's text is what a screen reader reads: the level, and the mute that came back.
    EXPECT_TRUE(ByTheNextLook(*device, form,
                              [&] { return WindowText(VolumeLabel(form)) == L"70% ミュート"; }));
    EXPECT_EQ(Writes(), 0u);

    PostMessageW(form, WM_TRAYWHEELUP, 0, 0);
    EXPECT_TRUE(ByTheNextLook(*device, form,
                              [&] { return WindowText(VolumeLabel(form)) == L"71% ミュート"; }));
    EXPECT_TRUE(ByTheNextLook(*device, form, [&] { return Percent() == 71; }));
    ExpectClosesCleanly(*resident);
}

TEST_F(FaultsEndToEnd, TenOneShotCopiesAtOnceBesideAResidentOne) {
    PutSettings(SeededSettings);
    const HWND form = StartResident();
    ASSERT_TRUE(form);

    std::set<int> values;
    std::vector<std::unique_ptr<TProgram>> copies;
    for (int percent = 10; percent <= 100; percent += 10) {
        values.insert(percent);
        copies.push_back(std::make_unique<TProgram>(std::to_wstring(percent)));
    }
    const DWORD deadline = GetTickCount() + 20000;
    for (auto& copy : copies) {
        ASSERT_TRUE(copy->Started());
        DWORD code = 99;
        EXPECT_TRUE(copy->WaitExit(deadline - std::min(deadline, GetTickCount()), &code));
        EXPECT_EQ(code, 0u);
    }
    const int percent = Percent();
    EXPECT_TRUE(values.count(percent)) << percent;
    EXPECT_TRUE(ByTheNextLook(*device, form, [&] {
        return WindowText(VolumeLabel(form)) == std::to_wstring(Percent()) + L"%";
    })) << WindowText(VolumeLabel(form));
    ASSERT_TRUE(LookedAgain(*device, form));
    EXPECT_TRUE(resident->Running());
    ExpectClosesCleanly(*resident);

    // Eleven copies saved the position; each save replaced the whole file.
    const std::vector<std::string> expected{"[Window]", "Top=150", "Left=260", "[Extra]",
                                            "Key=Value"};
    EXPECT_EQ(IniLines(GetSettings()), expected);
    EXPECT_EQ(TemporariesBesideSettings(), 0);
}

TEST_F(FaultsEndToEnd, AReadOnlySettingsFileIsReadAndLeftAsItWas) {
    PutSettings(SeededSettings);
    ASSERT_TRUE(SetFileAttributesW(SettingsFile().c_str(), FILE_ATTRIBUTE_READONLY));
    TProgram copy(L"/w");
    const HWND form = ShownMainForm(copy);
    ASSERT_TRUE(form);
    EXPECT_EQ(TopLeft(form), (std::pair<long, long>{260, 150}));
    PlaceWindow(form, 300, 210);
    ExpectClosesCleanly(copy);
    EXPECT_EQ(GetSettings(), SeededSettings);
    EXPECT_EQ(GetFileAttributesW(SettingsFile().c_str()) & FILE_ATTRIBUTE_READONLY,
              DWORD(FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(TemporariesBesideSettings(), 0);
}

TEST_F(FaultsEndToEnd, GuiObjectsStayFlatOverManyTrayWheelChanges) {
    const HWND form = StartResident();
    ASSERT_TRUE(form);
    const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, resident->Id());
    ASSERT_TRUE(process);
    // Posted as the hook posts them: 50 up to 100 and back, one step a message, so the tray
    // picture changes every time; the label reaching the end of a run says the run is done.
    const auto turn = [&](int changes) {
        for (int done = 0; done < changes; done += 50) {
            const bool up = done % 100 == 0;
            for (int i = 0; i < 50; ++i)
                PostMessageW(form, up ? WM_TRAYWHEELUP : WM_TRAYWHEELDOWN, 0, 0);
            const std::wstring end = up ? L"100%" : L"50%";
            if (!Within(10000, [&] { return WindowText(VolumeLabel(form)) == end; }))
                return false;
        }
        return true;
    };
    ASSERT_TRUE(turn(200)); // the hint window and its fonts come with the first changes
    const TGuiObjects before = GuiObjects(*device, process, resident->Id());
    ASSERT_GT(before.Gdi, 0);
    ASSERT_GT(before.User, 0);
    ASSERT_TRUE(turn(Changes()));
    const TGuiObjects after = GuiObjects(*device, process, resident->Id());
    CloseHandle(process);
    EXPECT_LE(after.Gdi, before.Gdi + 3) << "GDI objects " << before.Gdi << " -> " << after.Gdi;
    EXPECT_LE(after.User, before.User + 3)
        << "USER objects " << before.User << " -> " << after.User;
    EXPECT_EQ(WindowText(VolumeLabel(form)), L"50%");
    EXPECT_EQ(Percent(), 50);
    EXPECT_TRUE(resident->Running());
    ExpectClosesCleanly(*resident);
}

// The leak check's measure sees a leak: brushes, fonts and icons that the endpoint inside the
// resident copy makes and keeps on request all show in the copy's count: each one object at
// least, an icon its bitmaps too.
TEST_F(FaultsEndToEnd, TheObjectCountSeesAPlantedLeak) {
    ASSERT_TRUE(StartResident());
    const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, resident->Id());
    ASSERT_TRUE(process);
    const TGuiObjects before = GuiObjects(*device, process, resident->Id());
    constexpr long kPlanted = 7;
    ASSERT_GT(AskGdiObjects(*device, resident->Id(), kPlanted), 0);
    const TGuiObjects after = GuiObjects(*device, process, resident->Id());
    CloseHandle(process);
    ASSERT_GT(before.Gdi, 0);
    const long grown = after.Gdi - before.Gdi;
    EXPECT_GE(grown, 3 * kPlanted) << "GDI objects " << before.Gdi << " -> " << after.Gdi;
    EXPECT_LE(grown, 5 * kPlanted) << "GDI objects " << before.Gdi << " -> " << after.Gdi;
    ExpectClosesCleanly(*resident);
}

} // namespace
