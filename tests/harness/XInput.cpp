/*
 * Starts xdotool inside a Unix shell and polls for the file in which the shell leaves its exit
 * status; true only when that status reads zero.
 */
#include "harness/XInput.h"

#include <fstream>

namespace hx::e2e {

bool XInput(const std::wstring& arguments) {
    static unsigned serial = 0;
    const std::wstring mark = L"/tmp/hx-xinput-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(++serial);
    // Writing to .part and renaming afterwards lets a poll see the file only once the number in it
    // is whole.
    std::wstring command = L"Z:\\bin\\sh -c \"/usr/bin/xdotool " + arguments + L"; echo $? >" +
                           mark + L".part && mv " + mark + L".part " + mark + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info))
        return false;
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    const std::wstring windowsMark = L"Z:" + mark;
    // 200 polls of 50 ms give xdotool about ten seconds before the answer is false.
    for (int waited = 0; waited < 200; ++waited) {
        std::ifstream status(windowsMark.c_str());
        int code = -1;
        if (status >> code) {
            status.close();
            DeleteFileW(windowsMark.c_str());
            return code == 0;
        }
        Sleep(50);
    }
    return false;
}

} // namespace hx::e2e
