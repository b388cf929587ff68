#include "window/Main.h"

#include "audio/EndpointVolume.h"
#include "ui/Application.h"
#include "ui/SysUtils.h"
#include "shell/TrayWheel.h"
#include "window/VolumeHintLogic.h"

#include <algorithm>
#include <utility>

TMainForm* MainForm = nullptr;

namespace {

TFormParams MainFormParams() {
    TFormParams params;
    params.ClassName = L"TMainForm";
    params.Caption = L"Hushlet2";
    params.Left = 498;
    params.Top = 213;
    params.ClientWidth = 167;
    params.ClientHeight = 121;
    params.IconResource = L"MAINICON";
    params.ScreenSnap = true;
    return params;
}

} // namespace

TMainForm::TMainForm(TComponent* AOwner) : TForm(AOwner, MainFormParams()) {
    MainForm = this;
    CreateLayout();
}

void TMainForm::ApplyVolume() {
    if (MChange == TVolumeChange::Chosen)
        MVolUnread = false;
    MVol = std::clamp(MVol, 0, 100);
    if (MChange != TVolumeChange::FromDevice) {
        WriteDevice();
        // A device that failed is opened again at once, so a person's change is not lost on it.
        if (AudioEndpointFailed()) {
            ReopenEndpoint();
            WriteDevice();
        }
    }
    const bool muted = CHKMute->Checked();
    const std::wstring percent = IntToStr(MVol) + L"%";
    UpDown->SetPosition(MVol);
    LabelVol->SetCaption(percent);
    // The label keeps showing the level while muted; a screen reader hears the mute too.
    LabelVol->SetAccessibleName(muted ? percent + L" ミュート" : percent);
    PPVolDisp->Caption = percent + L" [ウィンドウ表示]";
    // The picture and the tip, which names the icon for screen readers, in one call to the shell,
    // and none where neither changed (a flip of the mute box applies itself before its caller).
    const int image = muted ? ImageList->Count() - 1 : MVol;
    const std::wstring tip = VolumeHintText(MVol, muted, MAudioName);
    if (image == TrayIcon->IconIndex() && tip == TrayIcon->Hint())
        return;
    TrayIcon->BeginUpdate();
    TrayIcon->SetIconIndex(image);
    TrayIcon->SetHint(tip);
    TrayIcon->EndUpdate();
}

void TMainForm::ApplyMuteChange() {
    const TVolumeChange outer = MChange;
    MChange = std::max(outer, TVolumeChange::MuteOnly);
    ApplyVolume();
    MChange = outer;
}

// Each write compares with the device first, so a change that is already there writes nothing.
void TMainForm::WriteDevice() {
    SetEndpointMute(CHKMute->Checked());
    if (!MVolUnread)
        SetEndpointVolume(MVol);
}

void TMainForm::ReopenEndpoint() {
    InitAudioEndpoint();
    MAudioName = AudioEndpointName();
    ShowAudioName();
}

void TMainForm::ShowAudioName() {
    LabelName->SetCaption(MAudioName);
    // A click on the name opens the sound control panel, which the name alone does not say.
    const std::wstring opens = L"クリックでサウンド コントロール パネルを開く";
    LabelName->SetAccessibleName(MAudioName.empty() ? opens : MAudioName + L" (" + opens + L")");
}

// The hook tells the pointer's exit from its moves. What no move shows, a hook Windows removed
// for answering late, is found by a look at the cursor every few seconds: under Wine each look
// is a round trip to the server and to the X display, and a look every second would cost a
// resting pointer as many wake-ups as the device's own look.
void TMainForm::TimerChkVolTimer(TObject*) {
    WatchDevice();
    if (++MLooksSincePointer >= PointerLookTicks) {
        MLooksSincePointer = 0;
        TrayIcon->CheckPointer();
    }
}

void TMainForm::WatchDevice() {
    bool reopened = AudioEndpointFailed() || DefaultAudioEndpointId() != AudioEndpointId();
    bool renamed = false;
    if (reopened)
        ReopenEndpoint();
    else if (const std::wstring name = AudioEndpointName(); name != MAudioName) {
        MAudioName = name;
        ShowAudioName();
        renamed = true;
    }
    int volume = GetEndpointVolume();
    bool muted = GetEndpointMute();
    // An endpoint that fails is opened again at once: after a restart of the audio service the
    // same device answers through a new one.
    if (AudioEndpointFailed() && !reopened) {
        ReopenEndpoint();
        reopened = true;
        volume = GetEndpointVolume();
        muted = GetEndpointMute();
    }
    if (volume < 0 || AudioEndpointFailed()) {
        // Nothing here is the device's level; the next notification or tick looks again.
        MVolUnread = true;
        return;
    }
    // A new name alone still reaches the icon's tip.
    if (!reopened && !renamed && !MVolUnread && volume == MVol && muted == CHKMute->Checked())
        return;
    const TVolumeChange outer = std::exchange(MChange, TVolumeChange::FromDevice);
    MVol = volume;
    MVolUnread = false;
    CHKMute->SetChecked(muted);
    UpDown->SetPosition(MVol);
    ApplyVolume();
    MChange = outer;
}

void TMainForm::SystemColoursChanged() {
    TrayIcon->SetIconIndex(TrayIcon->IconIndex());
}

LRESULT TMainForm::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SYSCOMMAND:
        // Minimising the window minimises the program, which the tray icon hides to the tray.
        if ((wParam & 0xFFF0) == SC_MINIMIZE) {
            Application->Minimize();
            return 0;
        }
        break;
    case WM_MOVE:
        WMMove();
        return 0;
    case WM_DPICHANGED: {
        const LRESULT result = TForm::WndProc(msg, wParam, lParam);
        TrayIcon->FollowShellIconSize();
        return result;
    }
    case WM_TRAYWHEELUP:
        WMTrayWheelUp();
        return 0;
    case WM_TRAYWHEELDOWN:
        WMTrayWheelDown();
        return 0;
    case WM_TRAYPOINTEROFF:
        TrayIcon->PointerLeft();
        return 0;
    case WM_AUDIOCHANGED:
        AudioNotificationTaken();
        WatchDevice();
        return 0;
    }
    return TForm::WndProc(msg, wParam, lParam);
}
