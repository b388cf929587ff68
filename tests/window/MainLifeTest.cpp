// The main window's life: the command line at creation, the position kept in the settings
// file, closing, and showing and hiding with its own taskbar button.
#include "window/MainFormFixture.h"

#include "harness/WindowEnds.h"

#include "shell/TaskBarList.h"
#include "ui/IniFiles.h"
#include "window/Settings.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <optional>

namespace {

struct TArgumentCase {
    std::vector<std::wstring> params;
    int percent; // the device afterwards, started at 40
    bool mute;   // the device afterwards, started with sound on
    bool closeTimer;
    bool trayIcon;
};

TEST_F(MainFormTest, TheFirstArgumentDecidesTrayIconCloseTimerAndDeviceChange) {
    const TArgumentCase cases[] = {
        {{}, 40, false, false, true},       {{L"/w"}, 40, false, false, false},
        {{L"50"}, 50, false, true, false},  {{L"+50"}, 50, false, true, false},
        {{L" 50"}, 50, false, true, false}, {{L"$32"}, 50, false, true, false},
        {{L"0"}, 0, false, true, false},    {{L"100", L"7"}, 100, false, true, false},
        {{L"50 "}, 40, false, true, false}, {{L"150"}, 40, false, true, false},
        {{L"101"}, 40, false, true, false}, {{L"$64"}, 100, false, true, false},
        {{L"-5"}, 40, false, true, false},  {{L"abc"}, 40, false, true, false},
        {{L"/M"}, 40, false, true, false},  {{L"/W"}, 40, false, true, false},
        {{L""}, 40, false, true, false},    {{L"/m"}, 40, true, true, false},
        {{L"/t"}, 40, true, true, false},   {{L"/n"}, 40, false, true, false},
    };
    for (const TArgumentCase& c : cases) {
        const std::wstring label = c.params.empty() ? L"(none)" : L"[" + c.params[0] + L"]";
        // Each row starts from 40 percent with sound on, since the form made by the previous row
        // may have changed the device.
        SetDevice(40, false);
        app->Params = c.params;
        // Creating the form is what applies the first argument: there is no separate call that
        // reads the command line.
        auto* form = app->CreateForm<TMainForm>();
        EXPECT_EQ(DevicePercent(), c.percent) << testing::PrintToString(label);
        EXPECT_EQ(State().Devices[0].Mute != 0, c.mute) << testing::PrintToString(label);
        EXPECT_EQ(form->TimerClose->Enabled(), c.closeTimer) << testing::PrintToString(label);
        EXPECT_EQ(form->TrayIcon->IconVisible(), c.trayIcon) << testing::PrintToString(label);
        // The label shows the level the device has afterwards, whether the argument changed it or
        // left it at 40.
        EXPECT_EQ(form->LabelVol->Caption(), std::to_wstring(c.percent) + L"%");
        delete form;
        // The deleted form would otherwise stay recorded as the application's main form when the
        // next row creates its own.
        app->MainForm = nullptr;
    }
}

// "/t" flips the mute: the table above shows it muting a device that had sound, and here it
// unmutes one that was muted.
TEST_F(MainFormTest, ToggleUnmutesAMutedDevice) {
    SetDevice(40, true);
    Create({L"/t"});
    EXPECT_FALSE(State().Devices[0].Mute);
}

TEST_F(MainFormTest, ALevelThatCannotBeReadIsNeverWrittenBack) {
    // A level that is no number: what the device answers cannot be read as a percent.
    const float unread = std::numeric_limits<float>::quiet_NaN();
    // Each row gives the arguments, how many level writes the device should see, the level it
    // should hold afterwards, and how many mute writes.
    struct {
        std::vector<std::wstring> params;
        unsigned levelWrites;
        std::optional<float> level; // what the device holds afterwards; none: still unread
        unsigned muteWrites;
    } const cases[] = {
        {{}, 0, {}, 0},      {{L"/w"}, 0, {}, 0},  {{L"/m"}, 0, {}, 1},   {{L"/t"}, 0, {}, 1},
        {{L"/n"}, 0, {}, 0}, {{L"abc"}, 0, {}, 0}, {{L"30"}, 1, 0.3f, 0}, {{L"0"}, 1, 0.0f, 0},
    };
    for (const auto& c : cases) {
        const std::wstring label = c.params.empty() ? L"(none)" : c.params[0];
        // The whole endpoint state is reset before each row, so write counters from earlier rows
        // cannot leak in. The level is then set to NaN.
        fake->Access([&](EndpointState& s) {
            s = {};
            hx::endpoint::ResetEndpointState(s);
            s.Devices[0].Level = unread;
        });
        app->Params = c.params;
        auto* form = app->CreateForm<TMainForm>();
        const EndpointState after = State();
        EXPECT_EQ(after.LevelWrites, c.levelWrites) << testing::PrintToString(label);
        // NaN never compares equal, even to itself, so a level that must still be unread is
        // checked with isnan instead.
        if (c.level)
            EXPECT_EQ(after.Devices[0].Level, *c.level) << testing::PrintToString(label);
        else
            EXPECT_TRUE(std::isnan(after.Devices[0].Level)) << testing::PrintToString(label);
        EXPECT_EQ(after.MuteWrites, c.muteWrites) << testing::PrintToString(label);
        // In the rows that wrote no level, one up key writes 1 percent. So a step taken from an
        // unread level counts from zero, not from the NaN.
        if (c.levelWrites == 0) {
            // The first step the user takes is a level asked for, and is written.
            std::uint16_t key = VK_UP;
            form->FormKeyDown(form, key, 0);
            EXPECT_EQ(State().LevelWrites, 1u) << testing::PrintToString(label);
            EXPECT_EQ(State().LastLevel, PercentToLevel(1)) << testing::PrintToString(label);
        }
        delete form;
        app->MainForm = nullptr;
    }
}

// A muted device at start ticks the box and shows the last image of the list, the mute picture.
// Zero writes shows that the device's state is only adopted, never written back.
TEST_F(MainFormTest, AMutedDeviceAtStartTicksTheBoxAndShowsTheMutePicture) {
    SetDevice(40, true);
    TMainForm* form = Create();
    EXPECT_TRUE(form->CHKMute->Checked());
    EXPECT_EQ(form->TrayIcon->IconIndex(), form->ImageList->Count() - 1);
    EXPECT_EQ(Writes(), 0u);
}

TEST_F(MainFormTest, ThePositionIsReadPerEdgeAtCreationAndWrittenAtEveryCloseAndSessionEnd) {
    {
        // The file has another section that must survive the save. In the Window section, Left is
        // not a number.
        std::ofstream(std::filesystem::path(SettingsFileName()), std::ios::binary)
            << "[Other]\r\nKey=1\r\n\r\n[Window]\r\nTop=150\r\nLeft=wide\r\n";
    }
    SetDevice(40, false);
    TMainForm* form = Create({L"50"});
    EXPECT_EQ(form->Top(), 150);
    // The unreadable Left is skipped on its own and keeps its default of 498, while Top still
    // comes from the file: each edge is read separately.
    EXPECT_EQ(form->Left(), 498);

    form->SetLeft(321);
    form->SetTop(123);
    form->TrayIcon->SetIconVisible(true);
    // Closing stops the close timer, hides the tray icon and saves the position.
    EXPECT_TRUE(form->CloseQuery());
    EXPECT_FALSE(form->TimerClose->Enabled());
    EXPECT_FALSE(form->TrayIcon->IconVisible());
    {
        TMemIniFile ini(SettingsFileName());
        EXPECT_EQ(ini.ReadInteger(L"Window", L"Top", -1), 123);
        EXPECT_EQ(ini.ReadInteger(L"Window", L"Left", -1), 321);
        // Only the Window keys are rewritten; the other section is still in the file.
        EXPECT_EQ(ini.ReadInteger(L"Other", L"Key", -1), 1);
    }
    // A log-off asked for closes nothing, since another program may still cancel it.
    form->SetTop(124);
    form->TrayIcon->SetIconVisible(true);
    form->TimerClose->SetEnabled(true);
    EXPECT_EQ(SendMessageW(form->Handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
    // A WM_ENDSESSION with FALSE means the session goes on, so the icon, the timer and the saved
    // Top of 123 all stay as they were.
    SendMessageW(form->Handle(), WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);
    EXPECT_TRUE(form->TrayIcon->IconVisible());
    EXPECT_TRUE(form->TimerClose->Enabled());
    EXPECT_FALSE(app->Terminated());
    EXPECT_EQ(TMemIniFile(SettingsFileName()).ReadInteger(L"Window", L"Top", -1), 123);
    // One that goes ahead closes the program as every close does.
    EXPECT_EQ(SendMessageW(form->Handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
    // With TRUE the program terminates, hides the icon and saves Top as 124, the value set before
    // the cancelled log-off.
    SendMessageW(form->Handle(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    EXPECT_FALSE(form->TrayIcon->IconVisible());
    EXPECT_TRUE(app->Terminated());
    EXPECT_EQ(TMemIniFile(SettingsFileName()).ReadInteger(L"Window", L"Top", -1), 124);
}

TEST_F(MainFormTest, TheWholeEndReachesNoDestroyedHandle) {
    SetDevice(40, false);
    TMainForm* form = Create({L"/w"});
    form->Show();
    form->ShowVolumeHint();
    app->ProcessMessages();
    std::vector<std::wstring> log;
    // The form's own handler is kept and called from the wrapper, so the program's destroy work
    // still runs.
    const TNotifyEvent formDestroy = form->OnDestroy;
    form->OnDestroy = [&](TObject* sender) {
        // The whole window, every control still on it, hears that it goes.
        const auto* whole = dynamic_cast<TMainForm*>(sender);
        log.push_back(whole && IsWindow(whole->LabelVol->Handle()) ? L"OnDestroy"
                                                                   : L"OnDestroy on a part");
        formDestroy(sender);
    };
    // The name is what TWindowEnds writes in its log, which is why the last entry is expected to
    // be "MainForm gone".
    form->Name = L"MainForm";
    TWindowEnds ends(log);
    ASSERT_TRUE(ends.Hooked());
    ends.WatchAll(form);
    // The last error is cleared first, so any call on a destroyed handle during the delete leaves
    // ERROR_INVALID_WINDOW_HANDLE behind to be caught.
    SetLastError(ERROR_SUCCESS);
    delete form;
    app->MainForm = nullptr;
    EXPECT_NE(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
    // Every window the watcher registered has reported its end.
    EXPECT_EQ(ends.Waiting(), 0u);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), L"OnDestroy");
    for (const std::wstring& entry : log)
        EXPECT_EQ(entry.find(L"still held"), std::wstring::npos) << testing::PrintToString(entry);
    // The main window's own window goes last, after every control's.
    EXPECT_EQ(log.back(), L"MainForm gone");
    // The end also releases the shell's taskbar list.
    EXPECT_EQ(ShellTaskbarList(), nullptr);
}

TEST_F(MainFormTest, TheCloseTimerClosesTheProgram) {
    SetDevice(40, false);
    TMainForm* form = Create({L"50"});
    // The timer's handler is called directly, without waiting for the interval to pass. It ends
    // the program and writes the settings file.
    form->TimerClose->OnTimer(form->TimerClose);
    EXPECT_TRUE(app->Terminated());
    EXPECT_TRUE(std::filesystem::exists(SettingsFileName()));
}

TEST_F(MainFormTest, MinimisingHidesToTheTrayAndTheMenusFirstItemBringsItBack) {
    SetDevice(40, false);
    TMainForm* form = Create({L"/w"});
    form->Show();
    app->ProcessMessages();
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(TaskbarButtonAdded());
    // The application's own window stays hidden: the taskbar button belongs to the form.
    EXPECT_FALSE(IsWindowVisible(app->Handle()));

    SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    app->ProcessMessages();
    EXPECT_FALSE(form->Visible());
    // Minimising hides the form instead of leaving it iconic, shows the tray icon and removes the
    // taskbar button.
    EXPECT_FALSE(IsIconic(form->Handle()));
    EXPECT_TRUE(form->TrayIcon->IconVisible());
    EXPECT_FALSE(TaskbarButtonAdded());

    // The popup menu's first item shows the window again and adds its button back.
    form->PPVolDisp->OnClick(form->PPVolDisp);
    app->ProcessMessages();
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(TaskbarButtonAdded());
    EXPECT_FALSE(IsWindowVisible(app->Handle()));
}

TEST_F(MainFormTest, MovesOfTheHiddenWindowLeaveTheMonitorAndTheButtonAlone) {
    SetDevice(40, false);
    TMainForm* form = Create();
    // Not an index this one-monitor desktop has: a look at the monitor would change it.
    form->MMonNo = 7;
    form->SetLeft(2000);
    // Neither move, even one to x = 2000, touches the monitor index, and neither adds a button
    // while the form is hidden.
    form->SetLeft(10);
    EXPECT_EQ(form->MMonNo, 7);
    EXPECT_FALSE(TaskbarButtonAdded());
}

// Stands in for the shell's taskbar list while registered: every creation is refused.
class TRefusingFactory : public IClassFactory {
public:
    // It answers only for IUnknown and IClassFactory; any other interface sets the out pointer to
    // null.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (riid != IID_IUnknown && riid != IID_IClassFactory) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        *out = this;
        return S_OK;
    }
    // The counts are fixed because the factory lives on the test's stack and is never freed
    // through Release.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // Every creation is refused, so the program cannot get a taskbar list.
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID, void** out) override {
        *out = nullptr;
        return E_ACCESSDENIED;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

// The texts of the dialogs that the timer closed, in the order they were closed.
std::vector<std::wstring> DialogsClosed;

BOOL CALLBACK CloseDialog(HWND w, LPARAM) {
    wchar_t name[16] = {};
    GetClassNameW(w, name, 16);
    // Only visible windows of the standard dialog class "#32770" are handled.
    if (wcscmp(name, L"#32770") != 0 || !IsWindowVisible(w))
        return TRUE;
    wchar_t text[512] = {};
    GetDlgItemTextW(w, 0xFFFF, text, 512);
    DialogsClosed.push_back(text);
    // The message is posted, not sent, so the dialog closes in its own loop after the enumeration
    // has returned.
    PostMessageW(w, WM_COMMAND, IDOK, 0);
    return TRUE;
}

void CALLBACK CloseDialogs(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), CloseDialog, 0);
}

TEST_F(MainFormTest, WithoutTheTaskbarListCreationReportsItAndStillCompletes) {
    SetDevice(40, true);
    TRefusingFactory factory;
    DWORD cookie = 0;
    ASSERT_EQ(CoRegisterClassObject(CLSID_TaskbarList, &factory, CLSCTX_INPROC_SERVER,
                                    REGCLS_MULTIPLEUSE, &cookie),
              S_OK);
    DialogsClosed.clear();
    // A thread timer keeps firing inside the dialog's modal loop, so it can close the report that
    // creation shows and let Create return.
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, CloseDialogs);
    TMainForm* form = Create({L"70"});
    KillTimer(nullptr, timer);
    // Revoking the factory makes later creations get the shell's real taskbar list again.
    CoRevokeClassObject(cookie);

    // Exactly one report is shown, and it has text.
    ASSERT_EQ(DialogsClosed.size(), 1u);
    EXPECT_FALSE(DialogsClosed[0].empty());
    // The rest of creation ran: device state adopted, argument applied, close timer running.
    EXPECT_TRUE(form->CHKMute->Checked());
    EXPECT_EQ(DevicePercent(), 70);
    EXPECT_TRUE(form->TimerClose->Enabled());
    EXPECT_TRUE(form->TimerChkVol->Enabled());
    form->Show();
    app->ProcessMessages();
    // Without the list, showing the form adds no taskbar button.
    EXPECT_FALSE(TaskbarButtonAdded());
}

} // namespace
