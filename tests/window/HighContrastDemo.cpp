// The program's window and tray icon as they show while high contrast is on, for
// scripts/screenshots: Wine cannot switch high contrast on, so this copy is told it is, and the
// colours are the prefix's own system colours (the script sets a high-contrast scheme there).
// Started as hushlet2.exe is: no argument for the tray icon, "/w" for the window.
#include "audio/EndpointVolume.h"
#include "ui/Application.h"
#include "ui/Styles.h"
#include "window/Main.h"

#include <windows.h>
#include <objbase.h>

namespace {

BOOL WINAPI HighContrastIsOn(UINT action, UINT size, PVOID data, UINT flags) {
    if (action != SPI_GETHIGHCONTRAST)
        return SystemParametersInfoW(action, size, data, flags);
    static_cast<HIGHCONTRASTW*>(data)->dwFlags = HCF_HIGHCONTRASTON;
    return TRUE;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    ColourPlatform.ParametersInfo = HighContrastIsOn;
    const HRESULT com = CoInitialize(nullptr);
    {
        TApplication application;
        TStyleManager::TrySetStyle(L"Windows10 Dark", false);
        application.SetTitle(L"Hushlet2");
        application.CreateForm<TMainForm>();
        application.Run();
    }
    ReleaseAudioEndpoint();
    if (SUCCEEDED(com))
        CoUninitialize();
    return 0;
}
