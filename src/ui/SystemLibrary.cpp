#include "ui/SystemLibrary.h"

#include <cwctype>

namespace {

bool StartsWithNoCase(const std::wstring& text, const std::wstring& start) {
    if (start.empty() || text.size() < start.size())
        return false;
    for (size_t i = 0; i < start.size(); ++i)
        if (towlower(text[i]) != towlower(start[i]))
            return false;
    return true;
}

// The module's file, or empty where the system does not say.
std::wstring ModuleFile(HMODULE module) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    return length == 0 || length >= MAX_PATH ? std::wstring() : std::wstring(path, length);
}

} // namespace

// Other folders under the Windows folder (its Temp, say) are written by anyone. A system DLL
// reported under another folder name (as a 32-bit process may see it) is only loaded once more
// by its full path, which finds the same.
bool IsSystemFile(const std::wstring& file, const std::wstring& systemFolder) {
    if (systemFolder.size() < 2)
        return false;
    if (StartsWithNoCase(file, systemFolder))
        return file.find(L'\\', systemFolder.size()) == std::wstring::npos;
    const size_t windows = systemFolder.find_last_of(L'\\', systemFolder.size() - 2);
    return windows != std::wstring::npos &&
           StartsWithNoCase(file, systemFolder.substr(0, windows + 1) + L"WinSxS\\");
}

std::wstring SystemPath(const wchar_t* name) {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return {};
    return std::wstring(folder, length) + L"\\" + name;
}

void* SystemFunctionAddress(const wchar_t* library, const char* name) {
    HMODULE module = GetModuleHandleW(library);
    if (!module || !IsSystemFile(ModuleFile(module), SystemPath(L""))) {
        const std::wstring path = SystemPath(library);
        module = path.empty() ? nullptr : LoadLibraryW(path.c_str());
    }
    return module ? reinterpret_cast<void*>(GetProcAddress(module, name)) : nullptr;
}
