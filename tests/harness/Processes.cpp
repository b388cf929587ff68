/*
 * Helpers for end-to-end tests that start executables found beside the test program, look up their
 * top-level windows by class, and stop them. TProgram keeps the PROCESS_INFORMATION from
 * StartSibling. If the start fails, that information is zeroed. On destruction, a process that is
 * still running is first asked to close through its TMainForm window and is terminated only if it
 * has not exited within five seconds; both handles are then closed.
 */
#include "harness/Processes.h"

#include <shlobj.h>

#include <vector>

namespace hx::e2e {

std::wstring SiblingPath(const std::wstring& name) {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, n);
    // If the path has no separator, find_last_of gives npos and npos + 1 wraps to 0, so the result
    // is the bare name.
    return folder.substr(0, folder.find_last_of(L"\\/") + 1) + name;
}

std::filesystem::path SettingsFile() {
    wchar_t appData[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, appData);
    return std::filesystem::path(appData) / L"Oriel Project" / L"Hux" / L"Hushlet.ini";
}

std::wstring WindowText(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

PROCESS_INFORMATION StartSibling(const std::wstring& exe, const std::wstring& arguments,
                                 DWORD creationFlags) {
    const std::wstring path = SiblingPath(exe);
    // The path is quoted so that spaces in the folder cannot split it; the buffer stays non-const
    // because CreateProcessW may write into it.
    std::wstring commandLine = L"\"" + path + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, creationFlags,
                        nullptr, nullptr, &startup, &info))
        info = {};
    return info;
}

TProgram::TProgram(const std::wstring& arguments, const std::wstring& exe, DWORD creationFlags)
    : FInfo(StartSibling(exe, arguments, creationFlags)) {
}

void TProgram::Resume() {
    // Only has an effect on a process started with CREATE_SUSPENDED among its creation flags.
    if (Started())
        ResumeThread(FInfo.hThread);
}

TProgram::~TProgram() {
    if (!Started())
        return;
    if (Running() && !Close(5000))
        TerminateProcess(FInfo.hProcess, 1);
    CloseHandle(FInfo.hThread);
    CloseHandle(FInfo.hProcess);
}

bool TProgram::WaitExit(DWORD ms, DWORD* code) {
    // A timeout or a failed wait both give false and leave code untouched.
    if (WaitForSingleObject(FInfo.hProcess, ms) != WAIT_OBJECT_0)
        return false;
    if (code)
        GetExitCodeProcess(FInfo.hProcess, code);
    return true;
}

bool TProgram::Running() {
    // A zero-length wait that times out means the process has not yet signalled its exit.
    return WaitForSingleObject(FInfo.hProcess, 0) == WAIT_TIMEOUT;
}

namespace {

struct TWindowSearch {
    DWORD Pid;
    const wchar_t* ClassName;
    std::vector<HWND> Found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<TWindowSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    // Class names longer than the 64-character buffer are truncated and so never match.
    if (pid == search->Pid && wcscmp(name, search->ClassName) == 0)
        search->Found.push_back(window);
    // Returning TRUE keeps the enumeration going, so every matching window is collected.
    return TRUE;
}

} // namespace

std::vector<HWND> WindowsOfClass(DWORD pid, const wchar_t* className) {
    TWindowSearch search{pid, className, {}};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

HWND TProgram::FindWindowOfClass(const wchar_t* className, DWORD ms) {
    const DWORD start = GetTickCount();
    // The do-while looks at least once even with ms 0, and gives up early once the process has
    // exited; the unsigned subtraction of tick counts stays correct across wrap-around.
    do {
        const std::vector<HWND> found = WindowsOfClass(FInfo.dwProcessId, className);
        if (!found.empty())
            return found.front();
        if (!Running())
            break;
        Sleep(50);
    } while (GetTickCount() - start < ms);
    return nullptr;
}

bool TProgram::Close(DWORD ms) {
    // The window search and the exit wait each take up to ms, so closing can take about twice ms;
    // with no window found, it only waits.
    if (HWND main = FindWindowOfClass(L"TMainForm", ms))
        PostMessageW(main, WM_CLOSE, 0, 0);
    return WaitExit(ms);
}

void TProgram::Kill() {
    TerminateProcess(FInfo.hProcess, 1);
    // TerminateProcess returns before the process is gone, so the wait lets it finish ending.
    WaitExit(5000);
}

} // namespace hx::e2e
