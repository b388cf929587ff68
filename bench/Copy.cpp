/*
 * Starts a program beside this one and watches it from outside. Each wait polls the top-level
 * windows of the copy's process id, matched by class name, until a readiness test holds, the time
 * runs out or the process ends. The icon test asks the shell itself, through a modification that
 * carries no changes. The destructor ends a copy that still runs by force, then closes both
 * handles.
 */
#include "Copy.h"

#include "harness/Processes.h"

#include <psapi.h>
#include <shellapi.h>

#include <vector>

namespace hx::bench {

namespace {

// The pid to match and the windows found, handed to the enumeration callback through its LPARAM.
struct TWindowList {
    DWORD Pid;
    std::vector<HWND> Windows;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM param) {
    auto* list = reinterpret_cast<TWindowList*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == list->Pid)
        list->Windows.push_back(window);
    // TRUE keeps EnumWindows going, so every top-level window is checked.
    return TRUE;
}

std::vector<HWND> TopLevelWindows(DWORD pid) {
    TWindowList list{pid, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&list));
    return list.Windows;
}

// The shell answers a modification that changes nothing only for an icon it holds.
bool ShellKnowsIcon(HWND owner) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = owner;
    // uFlags stays 0, so the call carries no member to change.
    data.uID = 1;
    return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

bool IsClass(HWND window, const wchar_t* className) {
    wchar_t name[64] = {};
    // A failed call leaves the name empty, which matches no class name that is not empty.
    GetClassNameW(window, name, 64);
    return wcscmp(name, className) == 0;
}

} // namespace

TCopy::TCopy(const std::wstring& exe, const std::wstring& arguments)
    : FStart(NowMs()), FInfo(e2e::StartSibling(exe, arguments)) {
}

TCopy::~TCopy() {
    if (!Started())
        return;
    // WaitExit(0) only looks: a copy still running is ended with exit code 1 before its handles
    // close.
    if (!WaitExit(0))
        TerminateProcess(FInfo.hProcess, 1);
    CloseHandle(FInfo.hThread);
    CloseHandle(FInfo.hProcess);
}

// A short poll interval: each look costs the shell a message, and a start-up takes hundreds of ms.
template <class F> bool TCopy::Poll(DWORD ms, F&& done) {
    const double until = NowMs() + ms;
    // With ms 0, until is already reached, so done is never tried and the poll returns false.
    while (NowMs() < until) {
        if (done())
            return true;
        // A copy that ended fails the wait at once instead of spending the rest of ms.
        if (WaitExit(0))
            return false;
        Sleep(2);
    }
    return false;
}

template <class F> bool TCopy::PollWindow(const wchar_t* className, DWORD ms, F&& ready) {
    return Poll(ms, [&] {
        for (HWND window : TopLevelWindows(FInfo.dwProcessId))
            if (IsClass(window, className) && ready(window))
                return true;
        return false;
    });
}

bool TCopy::WaitIcon(const wchar_t* ownerClass, DWORD ms) {
    return PollWindow(ownerClass, ms, ShellKnowsIcon);
}

bool TCopy::WaitWindow(const wchar_t* className, DWORD ms) {
    return PollWindow(className, ms, [](HWND window) { return IsWindowVisible(window) != FALSE; });
}

bool TCopy::WaitExit(DWORD ms) {
    // Started() keeps a failed start from waiting on a null handle.
    return Started() && WaitForSingleObject(FInfo.hProcess, ms) == WAIT_OBJECT_0;
}

HWND TCopy::Window(const wchar_t* className) const {
    for (HWND window : TopLevelWindows(FInfo.dwProcessId))
        if (IsClass(window, className))
            return window;
    return nullptr;
}

double TCopy::WorkingSetKiB() const {
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(FInfo.hProcess, &counters, sizeof(counters)))
        return -1;
    return double(counters.WorkingSetSize) / 1024.0;
}

void TCopy::Close(const wchar_t* mainClass) {
    for (HWND window : TopLevelWindows(FInfo.dwProcessId))
        if (IsClass(window, mainClass))
            PostMessageW(window, WM_CLOSE, 0, 0);
    // At most ten seconds; a copy still running then is ended by the destructor.
    WaitExit(10000);
}

} // namespace hx::bench
