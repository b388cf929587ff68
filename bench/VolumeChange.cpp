// The work of one wheel notch over the tray icon: the new target, ApplyVolume with its device
// write and the tray picture it hands to the shell. A resident main window built as the program
// builds it, over the in-process test device; prints the median per notch in microseconds.
// Beside it, the floor of any tray display of the volume: one bare change of an icon's picture.
// Also counts the program's calls to the shell about its icon (each one a message the window
// thread waits on) for a resident start, a notch and a one-shot "/t", through the icon's seam.
// Usage: VolumeChange [NOTCHES]
#include "audio/EndpointVolume.h"
#include "desktop/Oriel.h"
#include "ui/Application.h"
#include "ui/Styles.h"
#include "window/Main.h"

#include "Clock.h"
#include "tools/endpoint/ScopedFakeEndpoint.h"

#include <objbase.h>
#include <shellapi.h>

#include <algorithm>
#include <utility>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Calls to the shell since the count was last cleared, passed on to the shell itself.
int ShellCalls = 0;
BOOL WINAPI CountedNotifyIcon(DWORD message, PNOTIFYICONDATAW data) {
    ++ShellCalls;
    return Shell_NotifyIconW(message, data);
}

double NowUs() {
    return hx::bench::NowMs() * 1000.0;
}

// Notches alternate up and down around the middle, so each one changes level and picture.
std::vector<double> TimeNotches(TMainForm& form, TApplication& application, int notches) {
    std::vector<double> us;
    us.reserve(notches);
    form.MVol = 50;
    form.ApplyVolume();
    for (int i = 0; i < notches; ++i) {
        const double start = NowUs();
        form.MVol += i % 2 ? -1 : 1;
        form.ApplyVolume();
        us.push_back(NowUs() - start);
        // What the message loop would do between two notches, outside the timed part.
        application.ProcessMessages();
    }
    return us;
}

// A hidden plain window whose one icon switches between two of the program's pictures.
std::vector<double> TimeBarePictures(HICON a, HICON b, int notches) {
    const HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                       nullptr, nullptr);
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = owner;
    data.uID = 1;
    data.uFlags = NIF_ICON;
    data.hIcon = a;
    std::vector<double> us;
    if (owner && Shell_NotifyIconW(NIM_ADD, &data))
        for (int i = 0; i < notches; ++i) {
            data.hIcon = i % 2 ? a : b;
            const double start = NowUs();
            Shell_NotifyIconW(NIM_MODIFY, &data);
            us.push_back(NowUs() - start);
        }
    Shell_NotifyIconW(NIM_DELETE, &data);
    DestroyWindow(owner);
    return us;
}

struct TTimes {
    std::vector<double> Program;
    std::vector<double> Floor;
    int StartCalls = 0;
    int NotchCalls = 0;
};

// The program's own set-up of a resident copy; empty when it has no tray icon.
TTimes Measure(int notches) {
    TApplication application;
    TStyleManager::TrySetStyle(L"Windows10 Dark", true);
    application.SetTitle(L"Hushlet2");
    // The bench's own arguments are not the program's: a plain start is a resident copy.
    application.Params.clear();
    ShellCalls = 0;
    auto* form = application.CreateForm<TMainForm>();
    if (!form->TrayIcon->IconVisible())
        return {};
    const int startCalls = std::exchange(ShellCalls, 0);
    ++form->MVol;
    form->ApplyVolume();
    TTimes times{{}, {}, startCalls, std::exchange(ShellCalls, 0)};
    times.Program = TimeNotches(*form, application, notches);
    const TOwnedIcon a = form->ImageList->GetIcon(50), b = form->ImageList->GetIcon(51);
    times.Floor = TimeBarePictures(a.get(), b.get(), notches);
    return times;
}

// The calls of a one-shot copy that switches mute: it shows no icon.
int OneShotCalls() {
    TApplication application;
    application.Params = {L"/t"};
    ShellCalls = 0;
    delete application.CreateForm<TMainForm>();
    return ShellCalls;
}

void PrintMedianAndP90(const char* subject, std::vector<double> us) {
    std::sort(us.begin(), us.end());
    std::printf("volume_change_us.%s %.3f\n", subject, us[us.size() / 2]);
    std::printf("volume_change_p90_us.%s %.3f\n", subject, us[us.size() * 9 / 10]);
}

int Run(int notches) {
    hx::endpoint::TScopedFakeEndpoint fake;
    if (FAILED(fake.Registration()) || !PrepareSettingsFolder(L"Hux", false)) {
        std::fprintf(stderr, "no test device or no settings folder\n");
        return 1;
    }
    TrayPlatform.NotifyIcon = CountedNotifyIcon;
    const TTimes times = Measure(notches);
    const int oneShotCalls = OneShotCalls();
    ReleaseAudioEndpoint();
    if (times.Program.empty() || times.Floor.empty()) {
        std::fprintf(stderr, "the resident copy or the bare window has no tray icon\n");
        return 1;
    }
    PrintMedianAndP90("program", times.Program);
    PrintMedianAndP90("baseline", times.Floor);
    // The bare window makes one add at its start, none for a one-shot, one change per notch.
    std::printf("shell_calls_start.program %d\nshell_calls_start.baseline 1\n", times.StartCalls);
    std::printf("shell_calls_oneshot.program %d\nshell_calls_oneshot.baseline 0\n", oneShotCalls);
    std::printf("shell_calls_notch.program %d\nshell_calls_notch.baseline 1\n", times.NotchCalls);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const int notches = std::max(10, argc > 1 ? std::atoi(argv[1]) : 1000);
    const HRESULT com = CoInitialize(nullptr);
    const int result = Run(notches);
    if (SUCCEEDED(com))
        CoUninitialize();
    return result;
}
