// A person starts the exe from a folder where files named like the system's already lie (a
// Downloads folder): a version.dll, a winmm.dll, a dwmapi.dll, a wtsapi32.dll, a rundll32.exe and
// an SndVol.exe, each leaving a mark beside itself when it is loaded or run. The program loads
// and starts none of them: not those it imports, not those it loads while it runs, and no DLL
// that any code in its process loads by its bare name takes the one beside it.
#include "window/DeviceEndToEnd.h"
#include "window/EndToEnd.h"
#include "tools/endpoint/EndpointProbe.h"

#include <gtest/gtest.h>

#include <tlhelp32.h>

#include <cwchar>
#include <string>

using namespace hx::e2e;
using hx::endpoint::AskLibraryFromSystem;

namespace {

const wchar_t* const PlantedDlls[] = {L"version.dll", L"winmm.dll", L"dwmapi.dll", L"wtsapi32.dll"};
const wchar_t* const Planted[] = {L"version.dll",  L"winmm.dll",    L"dwmapi.dll",
                                  L"wtsapi32.dll", L"rundll32.exe", L"SndVol.exe"};

std::wstring PlantedPath(const std::wstring& name) {
    return SiblingPath(L"planted\\" + name);
}

bool Marked(const std::wstring& name) {
    return GetFileAttributesW(PlantedPath(name + L".used").c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Whether a program started from the planted folder runs, the copy under test aside.
bool PlantedProgramRuns(DWORD copy) {
    const std::wstring folder = PlantedPath(L"");
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    bool runs = false;
    for (BOOL more = Process32FirstW(snapshot, &entry); more && !runs;
         more = Process32NextW(snapshot, &entry)) {
        const HANDLE process =
            OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
        wchar_t path[MAX_PATH] = {};
        DWORD length = MAX_PATH;
        runs = entry.th32ProcessID != copy && process &&
               QueryFullProcessImageNameW(process, 0, path, &length) &&
               _wcsnicmp(path, folder.c_str(), folder.size()) == 0;
        if (process)
            CloseHandle(process);
    }
    CloseHandle(snapshot);
    return runs;
}

class PlantedEndToEndTest : public TDeviceEndToEnd {
protected:
    void SetUp() override {
        TDeviceEndToEnd::SetUp();
        for (const wchar_t* name : Planted) {
            ASSERT_NE(GetFileAttributesW(PlantedPath(name).c_str()), INVALID_FILE_ATTRIBUTES)
                << "build the planted files first";
            DeleteFileW(PlantedPath(std::wstring(name) + L".used").c_str());
        }
        ASSERT_TRUE(CopyFileW(SiblingPath(L"hushlet2.exe").c_str(),
                              PlantedPath(L"hushlet2.exe").c_str(), FALSE));
        // Wine takes its own DLLs before any file, wherever it lies; with native ones first it
        // searches the exe's folder first, as Windows does for a DLL that is no KnownDLL.
        for (const wchar_t* exe : Starters)
            SetOverrides(exe, true);
    }
    void TearDown() override {
        for (const wchar_t* exe : Starters)
            SetOverrides(exe, false);
        TDeviceEndToEnd::TearDown();
    }

private:
    static constexpr const wchar_t* Starters[] = {L"hushlet2.exe", L"importer.exe"};
    static void SetOverrides(const std::wstring& exe, bool on) {
        const std::wstring key = L"Software\\Wine\\AppDefaults\\" + exe + L"\\DllOverrides";
        if (!on) {
            RegDeleteKeyW(HKEY_CURRENT_USER, key.c_str());
            return;
        }
        const wchar_t order[] = L"native,builtin";
        for (const wchar_t* dll : {L"version", L"winmm", L"dwmapi", L"wtsapi32"})
            EXPECT_EQ(
                RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), dll, REG_SZ, order, sizeof(order)),
                ERROR_SUCCESS);
    }
};

// Each planted file leaves its mark when it is used: an exe that imports the DLLs the plain way
// or loads them by name loads the planted ones, and the programs mark their start. The test
// below could see them.
TEST_F(PlantedEndToEndTest, EveryPlantedFileMarksItsUse) {
    TProgram importer(L"", L"planted\\importer.exe");
    EXPECT_TRUE(importer.WaitExit(10000));
    for (const wchar_t* dll : PlantedDlls)
        EXPECT_TRUE(Marked(dll)) << dll;
    for (const wchar_t* exe : {L"rundll32.exe", L"SndVol.exe"}) {
        TProgram program(L"", L"planted\\" + std::wstring(exe));
        EXPECT_TRUE(program.WaitExit(10000)) << exe;
        EXPECT_TRUE(Marked(exe)) << exe;
    }
}

BOOL CALLBACK FindDeviceName(HWND w, LPARAM p) {
    if (WindowText(w).starts_with(L"Hushlet Test Speakers")) {
        *reinterpret_cast<HWND*>(p) = w;
        return FALSE;
    }
    return TRUE;
}

// The window as the person opens it from there, and both presses on the device name, which
// open the sound panel and the mixer.
TEST_F(PlantedEndToEndTest, TheProgramLoadsAndStartsNothingPlantedBesideIt) {
    TProgram copy(L"/w", L"planted\\hushlet2.exe");
    const HWND form = ShownMainForm(copy);
    ASSERT_TRUE(form);
    // The DLLs are in by the time the window shows. One that code in the process loads by its
    // bare name later (wtsapi32.dll here, which the program itself never loads) comes from the
    // system folder too: the program limited the search to it first thing. Without the limit
    // the loader would look beside the exe first.
    for (const wchar_t* dll : PlantedDlls)
        EXPECT_FALSE(Marked(dll)) << dll;
    EXPECT_EQ(AskLibraryFromSystem(*device, copy.Id(), u"wtsapi32.dll"), 1);
    HWND name = nullptr;
    ASSERT_TRUE(Within(3000, [&] {
        EnumChildWindows(form, FindDeviceName, LPARAM(&name));
        return name != nullptr;
    }));
    LeftClickAt(CentreOf(name));
    ClickAt(CentreOf(name), MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
    // The presses are handled once the copy looks again: what it loaded has left its mark by
    // then, and what it started runs, to leave its own mark and end.
    ASSERT_TRUE(LookedAgain(*device, form));
    EXPECT_TRUE(Within(20 * kTick, [&] { return !PlantedProgramRuns(copy.Id()); }));
    EXPECT_TRUE(copy.Running());
    for (const wchar_t* file : Planted)
        EXPECT_FALSE(Marked(file)) << file;
    EXPECT_TRUE(copy.Close());
    EXPECT_EQ(Writes(), 0u);
}

} // namespace
