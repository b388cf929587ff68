#pragma once
#include <windows.h>

// Makes a window of this process the foreground window even against the foreground lock; true
// when it is the foreground window on return. The system's lock time-out is left as it was.
bool ForceForegroundWindow(HWND window);

// The settings call the lock time-out is read and written through, for tests to watch.
using TSystemParametersInfo = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT);
extern TSystemParametersInfo ForegroundSettings;

// Sets the system's foreground lock time-out for this session only: not written to the profile
// and not announced. An announcement (SPIF_SENDCHANGE) is a WM_SETTINGCHANGE sent to every
// top-level window, waiting for each: one hung window anywhere would hang the tray menu, and
// every program would read its settings again twice per right press.
void WriteForegroundLockTimeout(DWORD value);
