// A DLL named like a system DLL that is no KnownDLL, as it may lie beside the exe in a Downloads
// folder. It leaves its mark as soon as a process loads it, or, built with HX_MARK_ON_CALL, as
// soon as the program's own code calls one of its functions.
#include "PlantedMark.h"

namespace {
HINSTANCE Self = nullptr;
}

void MarkCall(void* caller) {
    MEMORY_BASIC_INFORMATION code{};
    if (VirtualQuery(caller, &code, sizeof(code)) &&
        code.AllocationBase == static_cast<void*>(GetModuleHandleW(nullptr)))
        LeaveMark(Self);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    Self = instance;
#ifndef HX_MARK_ON_CALL
    if (reason == DLL_PROCESS_ATTACH)
        LeaveMark(instance);
#else
    (void)reason;
#endif
    return TRUE;
}
