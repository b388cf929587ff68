// An exe that imports version.dll and winmm.dll the plain way, to show that a planted DLL beside
// such an exe is loaded and leaves its mark.
#include <windows.h>

#include <mmsystem.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    DWORD ignored = 0;
    return int(GetFileVersionInfoSizeW(L"kernel32.dll", &ignored) + waveOutGetNumDevs());
}
