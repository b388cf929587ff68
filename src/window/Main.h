#pragma once
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/HintWindow.h"
#include "ui/ImgList.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"
#include "ui/Timer.h"
#include "tray/TrayIcon.h"

#include <array>
#include <cstdint>
#include <string>

// How the device-name label launches the sound programs; tests put a recorder here.
using TShellExecuteApi = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
extern TShellExecuteApi ShellExecuteApi;

// The main window: the volume state, the one routine that applies it, and every display of it.
class TMainForm : public TForm {
public:
    explicit TMainForm(TComponent* AOwner);

    // The layout, in the order it is built (MainLayout.cpp).
    TPanel* Panel;
    TLabel* LabelName;
    TLabel* LabelHint;
    TLabel* LabelVol;
    TCheckBox* CHKMute;
    TUpDown* UpDown;
    TTimer* TimerClose;
    TTimer* TimerChkVol;
    TTimer* TimerHint;
    TImageList* ImageList;
    TTrayIcon* TrayIcon;
    TPopupMenu* PPRMenu;
    TMenuItem* PPVolDisp;
    TMenuItem* N4;
    TMenuItem* PPUp;
    TMenuItem* PPDown;
    TMenuItem* N2;
    TPopupMenu* PPUpDown;

    // Index i holds the item with Tag i: 100 - i * 10 percent here, i * 10 in the tray menu.
    std::array<TMenuItem*, 11> MPPUpDown{};
    std::wstring MAudioName;
    std::array<TMenuItem*, 11> MPPVol{};
    // The target volume in percent; any integer may stand here until ApplyVolume clamps it.
    int MVol = 0;
    // Set while MVol is not the device's level (its read failed, or there is no device) and no
    // person has chosen one since: such a level is never written to the device.
    bool MVolUnread = false;
    // Device looks since the cursor was last looked at while over the tray icon.
    int MLooksSincePointer = 0;
    THintWindow* MHintWindow = nullptr;
    // Where the tray menu was last opened (the press, or the icon's corner from the keyboard), for
    // re-opening it after a step.
    POINT MPopUpP{};
    // Whether the tray menu was last opened from the keyboard, beside the icon.
    bool MPopUpFromKeys = false;
    // The monitor the window was last seen on while visible.
    int MMonNo = 0;

    // Clamps MVol, writes mute and volume to the device where it differs, refreshes displays.
    // The level counts as chosen: it is written even where the device's could not be read.
    void ApplyVolume();
    // ApplyVolume for a flip of the mute, which chooses no level: one that could not be read
    // stays unwritten.
    void ApplyMuteChange();

    // Beside the taskbar at the cursor, or at the given point (the icon's, for the keyboard).
    void ShowVolumeHint(const POINT* at = nullptr);
    void HideVolumeHint();

    // Life cycle (MainLife.cpp).
    void FormCreate(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void FormShow(TObject* Sender);
    void FormHide(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void WMMove();
    void TimerCloseTimer(TObject* Sender);
    void TrayIconStartup(TObject* Sender, bool& ShowMainForm);

    // Input bindings (MainInput.cpp).
    void FormDialogKey(TObject* Sender, std::uint16_t Key, long& Result);
    void FormKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift);
    void FormMouseWheelUp(TObject* Sender, bool& Handled);
    void FormMouseWheelDown(TObject* Sender, bool& Handled);
    void WMTrayWheelUp();
    void WMTrayWheelDown();
    void TrayIconMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void TrayIconMouseEnter(TObject* Sender);
    void TrayIconMouseExit(TObject* Sender);
    void TrayIconKeySelect(TObject* Sender, int X, int Y);
    // Mute on or off from the tray (a left press, Enter or Space), the hint beside the icon or at
    // the point given.
    void FlipMuteFromTray(const POINT* hintAt);
    void TrayIconKeyMenu(TObject* Sender, int X, int Y);
    // The tray menu beside the icon at MPopUpP; closed without a choice, it gives the keyboard
    // back to the notification area.
    void PopupTrayMenuBesideIcon();
    void ReopenTrayMenu();
    void LabelNameMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void CHKMuteClick(TObject* Sender);
    void UpDownClick(TObject* Sender);
    void LabelVolClick(TObject* Sender);
    void PPVolDispClick(TObject* Sender);
    void PPUpClick(TObject* Sender);
    void PPDownClick(TObject* Sender);
    void PPVolClick(TObject* Sender);
    void PPUpDownClick(TObject* Sender);
    void TimerHintTimer(TObject* Sender);
    // The once-a-second safety net of the device watch.
    void TimerChkVolTimer(TObject* Sender);
    // The device watch, run at once on every device notification and on each tick: follows a
    // new default device (by its id) or a failed endpoint by re-opening, shows the device's name,
    // and adopts its level and mute where they differ from the window's.
    void WatchDevice();

protected:
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void AlignControls() override;
    // The tray picture is drawn in the system's colours while high contrast is on.
    void SystemColoursChanged() override;

private:
    void CreateLayout();
    // The tray wheel's step by the modifier keys held when the message is handled.
    static int TrayWheelStep();
    void FillPresetMenus();
    void ApplyCommandLine();
    // Opens the default device again and shows its name.
    void ReopenEndpoint();
    // MAudioName in the device-name line, and for screen readers what a click on it does.
    void ShowAudioName();
    // Writes mute and, unless unread, the level where the device differs.
    void WriteDevice();
    // What the change that ApplyVolume applies is, which decides what it writes: a person's
    // level is written, a mute flip leaves an unread level alone, and the device's own values
    // are only shown (the device may have moved on since they were read). The later kinds hold
    // through the changes they make on their way.
    enum class TVolumeChange { Chosen, MuteOnly, FromDevice };
    TVolumeChange MChange = TVolumeChange::Chosen;
};

// Posted to the main window when the device or its endpoint reports a change; no parameters.
constexpr UINT WM_AUDIOCHANGED = WM_USER + 103;
// Device looks (seconds) between looks at the cursor while it is over the tray icon.
constexpr int PointerLookTicks = 4;

extern TMainForm* MainForm;

// The key help shown under the volume.
extern const wchar_t KeyHelpText[];
