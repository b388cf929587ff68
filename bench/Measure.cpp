// Starts the program, the baseline and its polling twin under the same conditions and prints the
// median of each figure over the runs, one "figure.subject value" line each, for bench/run to
// tabulate. Usage: Measure RUNS IDLE_SECONDS
#include "Copy.h"

#include "harness/MouseInput.h"
#include "harness/Processes.h"
#include "tools/endpoint/SharedEndpoint.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using hx::bench::TCopy;

struct TSubject {
    const char* Key;
    const wchar_t* Exe;
    const wchar_t* MainClass;
    // The class of the window that owns the tray icon.
    const wchar_t* IconOwnerClass;
};

const TSubject Program{"program", L"hushlet2.exe", L"TMainForm", L"THushletUtilWindow"};
const TSubject Baseline{"baseline", L"Baseline.exe", L"THushletBaseline", L"THushletBaseline"};
// The baseline that reads the device each second as the program does: the floor of wake-ups.
const TSubject PollFloor{"floor", L"PollFloor.exe", L"THushletBaseline", L"THushletBaseline"};

constexpr DWORD Patience = 30000;
// Lets start-up work (fonts, the first device look-up) finish before idling is measured.
constexpr DWORD SettleMs = 2000;
// The hint beside the taskbar goes after three seconds.
constexpr DWORD HintMs = 3000;
// Time for bench/run to read the figures of the copies after the idle period's end mark.
constexpr DWORD MarkGraceMs = 1000;
// Outside level changes timed, whatever the number of runs.
constexpr int OutsideChanges = 21;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void Print(const char* figure, const char* subject, double value) {
    std::printf("%s.%s %.3f\n", figure, subject, value);
    std::fflush(stdout);
}

// Runs one measurement runs times for each subject, taking turns so that both meet the same
// machine load, and prints the medians; false when a run failed.
bool Figure(const char* figure, int runs, const std::vector<TSubject>& subjects,
            const std::function<double(const TSubject&)>& run) {
    std::vector<std::vector<double>> values(subjects.size());
    for (int i = 0; i < runs; ++i)
        for (std::size_t k = 0; k < subjects.size(); ++k) {
            const double value = run(subjects[k]);
            if (value < 0) {
                std::fprintf(stderr, "%s.%s: run %d failed\n", figure, subjects[k].Key, i + 1);
                return false;
            }
            values[k].push_back(value);
            Sleep(300);
        }
    for (std::size_t k = 0; k < subjects.size(); ++k)
        Print(figure, subjects[k].Key, Median(values[k]));
    return true;
}

double TrayStartup(const TSubject& s) {
    TCopy copy(s.Exe, L"");
    const double ms = copy.WaitIcon(s.IconOwnerClass, Patience) ? copy.Elapsed() : -1;
    copy.Close(s.MainClass);
    return ms;
}

double WindowStartup(const TSubject& s) {
    TCopy copy(s.Exe, L"/w");
    const double ms = copy.WaitWindow(s.MainClass, Patience) ? copy.Elapsed() : -1;
    copy.Close(s.MainClass);
    return ms;
}

double OneShot(const TSubject& s) {
    TCopy copy(s.Exe, L"/t");
    return copy.WaitExit(Patience) ? copy.Elapsed() : -1;
}

bool HintShown() {
    const HWND hint = FindWindowW(L"THushletHintWindow", nullptr);
    return hint && IsWindowVisible(hint);
}

// Brings the pointer onto the program's own icon among the three at the taskbar's right end:
// the one whose hover shows the program's hint.
bool PointAtProgramIcon() {
    RECT bar{};
    GetWindowRect(FindWindowW(L"Shell_TrayWnd", nullptr), &bar);
    const int y = (bar.top + bar.bottom) / 2;
    for (int x = bar.right - 10; x > bar.right - 120; x -= 6) {
        MouseAt({x - 200, y - 200}, 0);
        Sleep(100);
        MouseAt({x, y}, 0);
        for (int waited = 0; waited < 10 && !HintShown(); ++waited)
            Sleep(50);
        if (HintShown())
            return true;
    }
    return false;
}

// The three resident side by side over the same period, so that all see the same machine load.
// Wine answers no CPU times for other processes, so the period is marked on the output
// ("idle.begin", "idle.end") and bench/run reads the kernel's scheduler figures and context
// switches of the copies meanwhile; they stay running for a moment after the end mark. The
// working set is reported for the program and the baseline.
bool Idle(int runs, DWORD seconds) {
    const TSubject subjects[3] = {Program, Baseline, PollFloor};
    std::vector<double> memory[2];
    for (int i = 0; i < runs; ++i) {
        TCopy program(Program.Exe, L""), baseline(Baseline.Exe, L""), floor(PollFloor.Exe, L"");
        TCopy* copies[3] = {&program, &baseline, &floor};
        for (int k = 0; k < 3; ++k)
            if (!copies[k]->WaitIcon(subjects[k].IconOwnerClass, Patience)) {
                std::fprintf(stderr, "idle: run %d: %s did not show its icon\n", i + 1,
                             subjects[k].Key);
                return false;
            }
        Sleep(SettleMs);
        Print("idle", "begin", i + 1);
        Sleep(seconds * 1000);
        Print("idle", "end", i + 1);
        Sleep(MarkGraceMs);
        // Then the pointer rests on the program's icon, as over a wheel turn or a glance at the
        // hint: no wake-up should come of it. The hint's own three seconds pass before the mark.
        if (!PointAtProgramIcon()) {
            std::fprintf(stderr, "rest: run %d: the program's icon was not found\n", i + 1);
            return false;
        }
        Sleep(HintMs + SettleMs);
        Print("rest", "begin", i + 1);
        Sleep(seconds * 500);
        Print("rest", "end", i + 1);
        Sleep(MarkGraceMs);
        MouseAt({100, 100}, 0);
        for (int k = 0; k < 3; ++k) {
            if (k < 2)
                memory[k].push_back(copies[k]->WorkingSetKiB());
            copies[k]->Close(subjects[k].MainClass);
        }
    }
    for (int k = 0; k < 2; ++k)
        Print("working_set_kib", subjects[k].Key, Median(memory[k]));
    return true;
}

BOOL CALLBACK FindPercentLabel(HWND window, LPARAM param) {
    if (!hx::e2e::WindowText(window).ends_with(L"%"))
        return TRUE;
    *reinterpret_cast<HWND*>(param) = window;
    return FALSE;
}

// From a level change made here, in another process than the program, until the window's
// volume label reads it; each change comes at a random moment of the program's one-second
// tick, so that a program that only polls shows its average lag.
bool OutsideChange(int changes) {
    const auto device = hx::endpoint::OpenFreshSharedEndpoint();
    TCopy copy(Program.Exe, L"/w");
    if (!device || !copy.WaitWindow(Program.MainClass, Patience)) {
        std::fprintf(stderr, "outside change: no window\n");
        return false;
    }
    HWND label = nullptr;
    const HWND form = copy.Window(Program.MainClass);
    EnumChildWindows(form, FindPercentLabel, reinterpret_cast<LPARAM>(&label));
    Sleep(SettleMs);
    std::vector<double> values;
    unsigned seed = GetTickCount();
    for (int i = 0; i < changes && label; ++i) {
        seed = seed * 1103515245u + 12345u;
        Sleep((seed >> 8) % 1000);
        const int percent = 20 + (i % 2) * 40 + i % 7;
        const std::wstring shown = std::to_wstring(percent) + L"%";
        const double start = hx::bench::NowMs();
        device->Access([percent](hx::endpoint::EndpointState& s) {
            s.Devices[hx::endpoint::DefaultDevice(s)].Level = static_cast<float>(percent / 100.0);
        });
        while (hx::e2e::WindowText(label) != shown && hx::bench::NowMs() - start < Patience)
            Sleep(1);
        values.push_back(hx::bench::NowMs() - start);
    }
    copy.Close(Program.MainClass);
    device->Access([](hx::endpoint::EndpointState& s) { hx::endpoint::ResetEndpointState(s); });
    if (values.size() != std::size_t(changes)) {
        std::fprintf(stderr, "outside change: no volume label\n");
        return false;
    }
    Print("outside_change_ms", "program", Median(values));
    std::sort(values.begin(), values.end());
    Print("outside_change_p90_ms", "program", values[values.size() * 9 / 10]);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: Measure RUNS IDLE_SECONDS\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    const DWORD seconds = DWORD(std::max(1, std::atoi(argv[2])));
    bool ok = true;
    ok = Figure("tray_startup_ms", runs, {Program, Baseline}, TrayStartup) && ok;
    ok = Figure("window_startup_ms", runs, {Program, Baseline}, WindowStartup) && ok;
    ok = Figure("oneshot_ms", runs, {Program, Baseline}, OneShot) && ok;
    ok = Idle(runs, seconds) && ok;
    ok = OutsideChange(OutsideChanges) && ok;
    return ok ? 0 : 1;
}
