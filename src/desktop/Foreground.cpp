/*
 * Adapts the Win32 foreground calls to the platform shape that ForceForeground expects, and passes
 * a fresh adapter to it on each ForceForegroundWindow call. The lock time-out is read and written
 * only through ForegroundSettings, so a test that swaps that pointer sees every settings call.
 */
#include "desktop/Foreground.h"

#include "desktop/ForegroundLogic.h"

// Points at the real settings call until a test replaces it.
TSystemParametersInfo ForegroundSettings = SystemParametersInfoW;

void WriteForegroundLockTimeout(DWORD value) {
    // The new value travels in the pointer argument.
    ForegroundSettings(SPI_SETFOREGROUNDLOCKTIMEOUT, 0,
                       reinterpret_cast<void*>(static_cast<UINT_PTR>(value)), 0);
}

namespace {

struct TWin32Foreground {
    using Window = HWND;
    static HWND ForegroundWindow() { return GetForegroundWindow(); }
    // With a null process pointer only the thread identifier is returned.
    static std::uint32_t ThreadOf(HWND window) { return GetWindowThreadProcessId(window, nullptr); }
    static bool AttachInput(std::uint32_t attach, std::uint32_t attachTo, bool on) {
        return AttachThreadInput(attach, attachTo, on) != FALSE;
    }
    static void BringToTop(HWND window) { BringWindowToTop(window); }
    static void SetForeground(HWND window) { SetForegroundWindow(window); }
    // On a failed read, value is left untouched and false tells the caller not to use it.
    static bool ReadLockTimeout(std::uint32_t& value) {
        DWORD timeout = 0;
        if (!ForegroundSettings(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &timeout, 0))
            return false;
        value = timeout;
        return true;
    }
    static void WriteLockTimeout(std::uint32_t value) { WriteForegroundLockTimeout(value); }
};

} // namespace

bool ForceForegroundWindow(HWND window) {
    TWin32Foreground platform;
    return ForceForeground(platform, window);
}
