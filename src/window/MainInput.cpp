// Every input that changes the volume: keys, the wheel over the window and over the tray icon,
// tray presses, the menus, the labels, the mute box and the up-down control.
#include "window/Main.h"

#include "desktop/Foreground.h"
#include "shell/Hook.h"
#include "ui/SystemLibrary.h"
#include "window/VolumeHint.h"
#include "window/VolumeHintLogic.h"

#include <shellapi.h>

TShellExecuteApi ShellExecuteApi = ShellExecuteW;

void TMainForm::ShowVolumeHint(const POINT* at) {
    ShowHintBesideTaskbar(*MHintWindow, *TimerHint,
                          VolumeHintText(MVol, CHKMute->Checked(), MAudioName), TrayIcon->Handle(),
                          TrayIcon->IconID(), at);
}

void TMainForm::HideVolumeHint() {
    HideHintBesideTaskbar(*MHintWindow, *TimerHint);
}

void TMainForm::TimerHintTimer(TObject*) {
    TimerHint->SetEnabled(false);
    HideVolumeHint();
}

void TMainForm::FormDialogKey(TObject*, std::uint16_t Key, long& Result) {
    switch (Key) {
    case VK_LEFT:
        MVol -= 10;
        break;
    case VK_UP:
        MVol += 1;
        break;
    case VK_RIGHT:
        MVol += 10;
        break;
    case VK_DOWN:
        MVol -= 1;
        break;
    default:
        return;
    }
    ApplyVolume();
    Result = 1;
}

// Arrow keys arrive here only when the focused control claims them, so none is counted twice.
void TMainForm::FormKeyDown(TObject*, std::uint16_t& Key, TShiftState) {
    switch (Key) {
    case VK_UP:
        MVol += 1;
        break;
    case VK_DOWN:
        MVol -= 1;
        break;
    case VK_RIGHT:
        MVol += 10;
        break;
    case VK_LEFT:
        MVol -= 10;
        break;
    case VK_HOME:
        MVol = 100;
        break;
    case VK_END:
        MVol = 0;
        break;
    case VK_DELETE:
        CHKMute->SetChecked(!CHKMute->Checked());
        ApplyMuteChange();
        return;
    default:
        return;
    }
    ApplyVolume();
}

void TMainForm::FormMouseWheelUp(TObject*, bool& Handled) {
    ++MVol;
    ApplyVolume();
    Handled = true;
}

void TMainForm::FormMouseWheelDown(TObject*, bool& Handled) {
    --MVol;
    ApplyVolume();
    Handled = true;
}

// The keys held now, not when the wheel turned: the hook's message may wait in the queue.
int TMainForm::TrayWheelStep() {
    const TShiftState shift = KeyboardShiftState(TrayPlatform.KeyState);
    if (shift & ssCtrl)
        return 5;
    if (shift & ssShift)
        return 10;
    return 1;
}

void TMainForm::WMTrayWheelUp() {
    MVol += TrayWheelStep();
    ApplyVolume();
    ShowVolumeHint();
}

void TMainForm::WMTrayWheelDown() {
    MVol -= TrayWheelStep();
    ApplyVolume();
    ShowVolumeHint();
}

void TMainForm::TrayIconMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
    if (Button == mbRight) {
        // Without the foreground the menu would not close on a click elsewhere.
        ForceForegroundWindow(Handle());
        MPopUpP = {X, Y};
        MPopUpFromKeys = false;
        PPRMenu->Popup(MPopUpP.x, MPopUpP.y);
    } else if (Button == mbLeft) {
        FlipMuteFromTray(nullptr);
    }
}

void TMainForm::FlipMuteFromTray(const POINT* hintAt) {
    CHKMute->SetChecked(!CHKMute->Checked());
    ApplyMuteChange();
    ShowVolumeHint(hintAt);
}

// Enter or Space on the focused icon does what a left press does, the hint beside the icon.
void TMainForm::TrayIconKeySelect(TObject*, int X, int Y) {
    const POINT anchor{X, Y};
    FlipMuteFromTray(&anchor);
}

// Shift+F10 or the Menu key: the menu beside the icon, wherever the pointer is. Closed without a
// choice (Esc), it gives the keyboard back to the notification area, so the arrow keys go on
// from the icon.
void TMainForm::TrayIconKeyMenu(TObject*, int X, int Y) {
    ForceForegroundWindow(Handle());
    MPopUpP = {X, Y};
    MPopUpFromKeys = true;
    PopupTrayMenuBesideIcon();
}

void TMainForm::PopupTrayMenuBesideIcon() {
    const int size = TrayIcon->IconSize();
    const RECT icon{MPopUpP.x, MPopUpP.y, MPopUpP.x + size, MPopUpP.y + size};
    if (!PPRMenu->PopupBeside(icon))
        TrayIcon->SetFocus();
}

// The hook sees the pointer's own moves and turns: it takes the wheel on the icon and tells when
// the pointer has gone, so a pointer resting on the icon costs no wake-up at all.
void TMainForm::TrayIconMouseEnter(TObject*) {
    InstallWheelHook(Handle(), [this] { return TrayIcon->IconBounds(); });
    ShowVolumeHint();
}

void TMainForm::TrayIconMouseExit(TObject*) {
    RemoveWheelHook();
    HideVolumeHint();
}

void TMainForm::PPVolDispClick(TObject*) {
    TrayIcon->ShowMainForm();
}

// A step reopens the menu where it was: beside the icon, as the keyboard asked, or at the press.
void TMainForm::ReopenTrayMenu() {
    if (MPopUpFromKeys)
        PopupTrayMenuBesideIcon();
    else
        PPRMenu->Popup(MPopUpP.x, MPopUpP.y);
}

void TMainForm::PPUpClick(TObject*) {
    ++MVol;
    ApplyVolume();
    ShowVolumeHint();
    ReopenTrayMenu();
}

void TMainForm::PPDownClick(TObject*) {
    --MVol;
    ApplyVolume();
    ShowVolumeHint();
    ReopenTrayMenu();
}

void TMainForm::PPVolClick(TObject* Sender) {
    MVol = static_cast<int>(static_cast<TMenuItem*>(Sender)->Tag) * 10;
    ApplyVolume();
    ShowVolumeHint();
}

void TMainForm::PPUpDownClick(TObject* Sender) {
    MVol = 100 - static_cast<int>(static_cast<TMenuItem*>(Sender)->Tag) * 10;
    ApplyVolume();
}

void TMainForm::LabelVolClick(TObject*) {
    POINT p{};
    GetCursorPos(&p);
    PPUpDown->Popup(p.x, p.y);
}

void TMainForm::LabelNameMouseDown(TObject*, TMouseButton Button, TShiftState, int, int) {
    // By their full paths: a bare name is looked for in the exe's own folder first, where a
    // program of that name may lie. The panel's page name is the system's own text, the voiced
    // mark written as its own character.
    if (Button == mbLeft)
        ShellExecuteApi(Handle(), L"OPEN", SystemPath(L"rundll32.exe").c_str(),
                        L"shell32.dll,Control_RunDLL mmsys.cpl \u30B5\u30A6\u30F3\u30C8\u309B", L"",
                        SW_SHOW);
    else if (Button == mbRight)
        ShellExecuteApi(Handle(), L"OPEN", SystemPath(L"SndVol.exe").c_str(), L"", L"", SW_SHOW);
}

void TMainForm::CHKMuteClick(TObject*) {
    ApplyMuteChange();
    SetActiveControl(UpDown);
}

void TMainForm::UpDownClick(TObject*) {
    MVol = UpDown->Position();
    ApplyVolume();
}
