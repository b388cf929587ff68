// The program entry: the DLL search path, the start-up gate, the settings folder, the
// single-instance marker, the COM apartment, the visual style, the main window and its loop.
#include "app/SingleInstance.h"
#include "audio/EndpointVolume.h"
#include "desktop/Oriel.h"
#include "shell/TaskBarList.h"
#include "ui/Application.h"
#include "ui/Owners.h"
#include "ui/Styles.h"
#include "ui/SystemLibrary.h"
#include "window/CommandLine.h"
#include "window/Main.h"

#include <windows.h>

namespace {

const wchar_t MarkerName[] = L"Hushlet2/Oriel Project";

void RunMainWindow() {
    TApplication application;
    TStyleManager::TrySetStyle(L"Windows10 Dark", true);
    application.SetTitle(L"Hushlet2");
    application.CreateForm<TMainForm>();
    application.Run();
}

// A DLL that anything in this process loads by name, the system's own DLLs included, comes from
// the system folder only: a file of that name beside the exe (in a Downloads folder, say) is
// never picked up. Windows 8 has the call; Vista and 7 have it with their loader update.
void SearchSystemFolderOnly() {
    using TSetDefaultDllDirectories = BOOL(WINAPI*)(DWORD);
    if (const auto set =
            SystemFunction<TSetDefaultDllDirectories>(L"kernel32.dll", "SetDefaultDllDirectories"))
        set(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    SearchSystemFolderOnly();
    if (!IsVistaOrLater()) {
        MessageBoxW(
            nullptr,
            L"Windows XP/2000では動作しません。\r\nHushletをお使いください。\r\n終了します。",
            MarkerName, MB_OK | MB_ICONERROR);
        return 0;
    }
    if (!PrepareSettingsFolder(L"Hux", false))
        return 0;
    // Held for the life of the copy, never owned or waited on: its existence alone tells later
    // copies that one is running.
    const HANDLE created = CreateMutexW(nullptr, FALSE, MarkerName);
    const TMarkerAnswer answer{created != nullptr, GetLastError()};
    const TOwnedHandle marker(created);
    if (!MayStart(answer, StartModeOf(CommandLineParams())))
        return 0;
    // Declared in the order of their ends reversed: the references the program keeps between
    // windows go while their apartment still lives, the taskbar list first, then the endpoint.
    const TComApartment apartment;
    const TTearDownAtEnd<ReleaseAudioEndpoint> endpoint;
    const TTearDownAtEnd<TaskbarListFree> taskbarList;
    RunMainWindow();
    return 0;
}
