#pragma once
// What a file planted beside the exe leaves when it is loaded or run: an empty file beside itself,
// named after it with ".used" added.
#include <windows.h>

#include <string>

inline void LeaveMark(HMODULE module) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return;
    const std::wstring mark = std::wstring(path, length) + L".used";
    CloseHandle(CreateFileW(mark.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
}
