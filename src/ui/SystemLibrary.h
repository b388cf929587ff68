#pragma once
// Functions that the oldest systems lack are looked up when first needed instead of imported:
// a single missing import makes the system's loader refuse the whole program before its own
// start-up message can say why. Whatever the program loads or starts of the system's comes from
// the system folder by its full path: a file of the same name beside the exe is never taken.
#include <windows.h>

#include <string>

// The full path of a file in the system folder; empty when the system does not say where that is.
std::wstring SystemPath(const wchar_t* name);

// Whether a DLL's file is the system's own: it lies in the system folder itself (given with its
// closing backslash), or in the side-by-side store that holds the common controls the manifest
// binds. One of the same name from anywhere else was taken in from beside the exe.
bool IsSystemFile(const std::wstring& file, const std::wstring& systemFolder);

// The address of a system DLL's function, or null where this system has no such DLL or
// function. A DLL that is not loaded yet, or only from elsewhere under its name, is loaded from
// the system folder and kept.
void* SystemFunctionAddress(const wchar_t* library, const char* name);

template <typename TFunction> TFunction SystemFunction(const wchar_t* library, const char* name) {
    return reinterpret_cast<TFunction>(SystemFunctionAddress(library, name));
}
