#include "ui/SystemLibrary.h"

#include <cwctype>

std::wstring SystemPath(const wchar_t* name) {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return {};
    return std::wstring(folder, length) + L"\\" + name;
}

namespace {

// Whether a loaded DLL is the system's own: its file lies in the Windows folder (the system
// folder, or the side-by-side store that holds the common controls the manifest binds). One of
// the same name from anywhere else was taken in from beside the exe.
bool IsSystemModule(HMODULE module) {
    const std::wstring system = SystemPath(L"");
    const size_t windows = system.find_last_of(L'\\', system.size() - 2);
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    if (windows == std::wstring::npos || length == 0 || length >= MAX_PATH || length <= windows)
        return false;
    for (size_t i = 0; i <= windows; ++i)
        if (towlower(path[i]) != towlower(system[i]))
            return false;
    return true;
}

} // namespace

void* SystemFunctionAddress(const wchar_t* library, const char* name) {
    HMODULE module = GetModuleHandleW(library);
    if (!module || !IsSystemModule(module)) {
        const std::wstring path = SystemPath(library);
        module = path.empty() ? nullptr : LoadLibraryW(path.c_str());
    }
    return module ? reinterpret_cast<void*>(GetProcAddress(module, name)) : nullptr;
}
