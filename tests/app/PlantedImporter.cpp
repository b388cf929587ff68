// An exe that imports version.dll and winmm.dll the plain way, and loads dwmapi.dll and
// wtsapi32.dll by their bare names while it runs, to show that a planted DLL beside such an exe
// is loaded and leaves its mark.
#include <windows.h>

#include <mmsystem.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    DWORD ignored = 0;
    const bool loaded = LoadLibraryW(L"dwmapi.dll") && LoadLibraryW(L"wtsapi32.dll");
    return int(GetFileVersionInfoSizeW(L"kernel32.dll", &ignored) + waveOutGetNumDevs() + loaded);
}
