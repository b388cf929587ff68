// The two wave-out functions that the output device's name is read with, defined by the exe
// itself under the names its import library would give them, so that the exe imports nothing
// from winmm.dll: winmm is no KnownDLL, and the loader would take a winmm.dll lying beside the
// exe. Each call goes to the system folder's winmm.dll, loaded when first needed. The linker
// drops them once nothing reads wave-out names any more.
#include "ui/SystemLibrary.h"

// Declared here rather than by the multimedia header, which declares them as imports.
extern "C" {

UINT WINAPI waveOutGetNumDevs() {
    using TGetNumDevs = UINT(WINAPI*)();
    static const auto function = SystemFunction<TGetNumDevs>(L"winmm.dll", "waveOutGetNumDevs");
    return function ? function() : 0;
}

UINT WINAPI waveOutGetDevCapsW(UINT_PTR device, void* caps, UINT size) {
    using TGetDevCaps = UINT(WINAPI*)(UINT_PTR, void*, UINT);
    static const auto function = SystemFunction<TGetDevCaps>(L"winmm.dll", "waveOutGetDevCapsW");
    const UINT noDriver = 6; // MMSYSERR_NODRIVER
    return function ? function(device, caps, size) : noDriver;
}
}
