#pragma once
// A notification-area icon: its shell record, picture and tooltip, mouse events with click
// and enter/exit detection, the application's main window, and balloon notifications.
#include "ui/Component.h"
#include "ui/Menus.h"
#include "ui/Owners.h"
#include "ui/SharedWindow.h"
#include "ui/SystemLibrary.h"

#include <windows.h>
#include <shellapi.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class TImageList;
class TSimpleTimer;
class TTrayIcon;

// The callback message every icon registers with the shell.
constexpr UINT WM_TRAYCALLBACK = WM_USER + 1024;
// The shell's restart announcement, registered at start-up; 0 when it could not be.
extern const UINT WM_TASKBARCREATED;

// How the shell reports on the icon: version 0, 3 (NOTIFYICON_VERSION) or, from Vista on, 4
// (NOTIFYICON_VERSION_4), which adds the icon's anchor point and the keyboard's own messages.
enum TBehavior { bhWin95, bhWin2000, bhVista };
enum TBalloonHintIcon { bitNone, bitInfo, bitWarning, bitError, bitCustom };
// Seconds, 10 to 60.
using TBalloonHintTimeOut = std::uint8_t;

using TCycleEvent = std::function<void(TObject* Sender, int NextIndex)>;
using TStartupEvent = std::function<void(TObject* Sender, bool& ShowMainForm)>;
// A keyboard action on the focused icon, at the icon's anchor (its upper-left corner).
using TTrayKeyEvent = std::function<void(TObject* Sender, int X, int Y)>;

// The shell's icon record up to the balloon icon kind, as the shell's version 2 knows it.
union TTimeoutOrVersion {
    UINT uTimeout;
    UINT uVersion;
};
struct TNotifyIconDataEx {
    DWORD cbSize;
    HWND hWnd;
    UINT uID;
    UINT uFlags;
    UINT uCallbackMessage;
    HICON hIcon;
    WCHAR szTip[128];
    DWORD dwState;
    DWORD dwStateMask;
    WCHAR szInfo[256];
    TTimeoutOrVersion TimeoutOrVersion;
    WCHAR szInfoTitle[64];
    DWORD dwInfoFlags;
};
static_assert(sizeof(TNotifyIconDataEx) == NOTIFYICONDATAW_V2_SIZE);
static_assert(offsetof(TNotifyIconDataEx, dwInfoFlags) == offsetof(NOTIFYICONDATAW, dwInfoFlags));
#ifndef _WIN64
static_assert(sizeof(TNotifyIconDataEx) == 936);
#endif

// The size the notification area shows icons at: the small-icon size for the density of the
// taskbar's monitor where the system can tell it, for the system's density otherwise.
int ShellSmallIconSize();

// Where the shell shows an icon, on Windows 7 and later.
using TNotifyIconGetRect = HRESULT(WINAPI*)(const NOTIFYICONIDENTIFIER*, RECT*);

// The message filters of Windows 7 (one window's) and of Vista (the whole process's).
using TChangeWindowMessageFilterEx = BOOL(WINAPI*)(HWND, UINT, DWORD, void*);
using TChangeWindowMessageFilter = BOOL(WINAPI*)(UINT, DWORD);

// Platform calls of the tray icon that tests steer.
struct TTrayPlatform {
    BOOL(WINAPI* NotifyIcon)(DWORD, PNOTIFYICONDATAW) = Shell_NotifyIconW;
    BOOL(WINAPI* CursorPos)(LPPOINT) = GetCursorPos;
    SHORT(WINAPI* KeyState)(int) = GetAsyncKeyState;
    LONG(WINAPI* MessageTime)() = GetMessageTime;
    int (*SmallIconSize)() = ShellSmallIconSize;
    // Looked up: null where the system has none.
    TChangeWindowMessageFilterEx MessageFilterEx =
        SystemFunction<TChangeWindowMessageFilterEx>(L"user32.dll", "ChangeWindowMessageFilterEx");
    TChangeWindowMessageFilter MessageFilter =
        SystemFunction<TChangeWindowMessageFilter>(L"user32.dll", "ChangeWindowMessageFilter");
    TNotifyIconGetRect GetRect =
        SystemFunction<TNotifyIconGetRect>(L"shell32.dll", "Shell_NotifyIconGetRect");
    // Milliseconds between tries to add an icon the shell did not take.
    std::uint32_t AddRetryInterval = 3000;
};
extern TTrayPlatform TrayPlatform;

// The one hidden window that receives every icon's callbacks. Icons are known by a counted
// 32-bit identifier, so a callback naming an icon that is gone is dropped.
class TTrayIconHandler : public TSharedWindow<TTrayIconHandler, TTrayIcon, UINT> {
public:
    TTrayIconHandler();

private:
    LRESULT HandleIconMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
};

// The shared handler while at least one icon lives, null otherwise.
TTrayIconHandler* TrayHandler();
// Each icon's constructor takes the shared window (made by the first) and gets its identifier;
// its destructor gives it back, and the last one destroys the window.
UINT AcquireTrayHandler(TTrayIcon* icon);
void ReleaseTrayHandler(UINT id);

class TTrayIcon : public TComponent {
public:
    explicit TTrayIcon(TComponent* AOwner);
    ~TTrayIcon() override;

    void Loaded() override;
    // A removed image list or menu is forgotten.
    void Notification(TComponent* AComponent, TOperation Operation) override;

    TImageList* IconList() const { return FIconList; }
    void SetIconList(TImageList* list);
    bool CycleIcons() const { return FCycleIcons; }
    void SetCycleIcons(bool value);
    std::uint32_t CycleInterval() const { return FCycleInterval; }
    void SetCycleInterval(std::uint32_t ms);
    const std::wstring& Hint() const { return FHint; }
    void SetHint(const std::wstring& value);
    // Whether the shell shows its own tooltip with the hint. With version 4 the hint still names
    // the icon for screen readers when it does not; before version 4 it is then left out.
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value);
    // The icon keeps its own copy of the picture it is given.
    HICON Icon() const { return FIcon.get(); }
    void SetIcon(HICON picture);
    bool IconVisible() const { return FIconVisible; }
    void SetIconVisible(bool value);
    int IconIndex() const { return FIconIndex; }
    void SetIconIndex(int index);
    // The size list pictures are taken at: the shell's, as it was last asked.
    int IconSize() const { return FIconSize; }
    // Asks the shell's icon size again and, where it changed, takes the list's picture anew.
    void FollowShellIconSize();
    bool WantEnterExitEvents() const { return FWantEnterExitEvents; }
    void SetWantEnterExitEvents(bool value);
    // Where the icon is on the screen: the shell's own answer where it gives one (Windows 7 and
    // later), else a square of the icon's size around the point of the last movement over it.
    RECT IconBounds();
    // The owner saw the pointer leave the icon (a move off it, in a mouse hook): the exit is
    // raised now, once, if the icon regards the cursor as inside.
    void PointerLeft();
    // Raises the exit if the cursor is now off the icon: for when nothing saw it go, a hook that
    // Windows removed or icons that moved under a resting pointer.
    void CheckPointer();
    TBehavior Behavior() const { return FBehavior; }
    // Sent to the shell with every add it takes; nothing is sent for an icon it does not hold.
    void SetBehavior(TBehavior value);
    // Changes made between these reach the shell as one change, at the last EndUpdate.
    void BeginUpdate();
    void EndUpdate();
    HWND Handle() const { return IconData.hWnd; }
    // The icon's identifier among those of its owner window Handle(), as the shell knows it.
    UINT IconID() const { return FIconID; }

    // Plain settings: no side effect when written.
    bool DesignPreview = false;
    bool Enabled = true;
    bool LeftPopup = false;
    bool MinimizeToTray = false;
    TPopupMenu* PopupMenu = nullptr;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TCycleEvent OnCycle;
    TStartupEvent OnStartup;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseExit;
    TNotifyEvent OnMinimizeToTray;
    TNotifyEvent OnBalloonHintShow;
    TNotifyEvent OnBalloonHintHide;
    TNotifyEvent OnBalloonHintTimeout;
    TNotifyEvent OnBalloonHintClick;
    // Version 4 only: Enter or Space on the focused icon (one key press, once), and the context
    // menu asked for with Shift+F10 or the Menu key.
    TTrayKeyEvent OnKeySelect;
    TTrayKeyEvent OnKeyMenu;

    bool Refresh();
    // Text and title of the narrow form are UTF-8.
    bool ShowBalloonHint(const std::string& Title, const std::string& Text,
                         TBalloonHintIcon IconType, TBalloonHintTimeOut TimeoutSecs);
    bool ShowBalloonHintUnicode(const std::wstring& Title, const std::wstring& Text,
                                TBalloonHintIcon IconType, TBalloonHintTimeOut TimeoutSecs);
    bool HideBalloonHint();
    void Popup(int X, int Y);
    void PopupAtCursor();
    // Icon receives a new 16 by 16 icon, which the caller destroys; false when the bitmap
    // could not be turned into one (Icon is then null).
    static bool BitmapToIcon(HBITMAP Bitmap, HICON& Icon, COLORREF MaskColor);
    POINT GetClientIconPos(int X, int Y) const;
    HWND GetTooltipHandle() const;
    HWND GetBalloonHintHandle() const;
    bool SetFocus();
    void HideTaskbarIcon();
    void ShowTaskbarIcon();
    void ShowMainForm();
    void HideMainForm();

protected:
    // A refused add is tried again every few seconds until the shell takes the icon.
    virtual bool TrayAdd();
    virtual bool TrayDelete();
    // A change the shell refuses for an icon meant to be shown adds the icon again.
    virtual bool TrayModify();
    virtual void DoClick();
    virtual void DoDblClick();
    virtual void DoCycle(int NextIndex);
    virtual void DoMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void DoMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void DoMouseMove(TShiftState Shift, int X, int Y);
    virtual void DoMouseEnter();
    virtual void DoMouseExit();
    virtual void HideToTray();

    TNotifyIconDataEx IconData{};

private:
    friend class TTrayIconHandler;
    // The shell's notification as its version reports it; the anchor only with version 4.
    void HandleCallback(UINT notification, const POINT* anchor);
    // Version 4 rows that differ from the older ones; whether the notification was one of them.
    bool HandleVersion4(UINT notification, POINT anchor, TShiftState shift, POINT at);
    // Whether the shell holds the icon as far as the program knows: no other call can succeed.
    bool Added() const;
    void SendVersion();
    void LeftButtonDown(TShiftState shift, POINT at);
    void LeftButtonUp(TShiftState shift, POINT at);
    void LeftDoubleClick();
    void RightButtonDown(TShiftState shift, POINT at);
    void AutoPopup();
    // Whether the icon of that identifier still lives: an event handler may free it.
    static bool Alive(UINT id);
    void PrepareIconData();
    bool Send(DWORD message);
    void AssignPicture(TOwnedIcon picture);
    void CycleTimerTick(TObject* Sender);
    void ClickTimerTick(TObject* Sender);
    void AddTimerTick(TObject* Sender);
    // Asks the shell's icon size again and, where it changed, takes the list's picture for it
    // without telling the shell; whether it changed.
    bool TakeShellIconSize();
    HWND OwnerHandle() const;
    void InstallMainWindowWatch();
    void RemoveMainWindowWatch();
    bool ApplicationHook(UINT msg, WPARAM wParam);
    void RestoreMainForm();
    bool TryMinimizeToTray();
    static LRESULT CALLBACK OwnerWindowProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    void StartupDecision();

    UINT FIconID;
    TOwnedIcon FIcon;
    bool FIconVisible = false;
    std::wstring FHint;
    bool FShowHint = true;
    bool FClickStart = false;
    bool FClickReady = false;
    std::unique_ptr<TSimpleTimer> CycleTimer;
    std::unique_ptr<TSimpleTimer> ClickTimer;
    std::unique_ptr<TSimpleTimer> AddTimer;
    int LastMoveX = 0;
    int LastMoveY = 0;
    bool FDidExit = true;
    bool FWantEnterExitEvents = false;
    // Cleared once the shell says it cannot tell where icons are: it never will.
    bool FShellTellsBounds = true;
    TBehavior FBehavior = bhWin95;
    // The version the shell took for the icon since its last add; 0 when it took none.
    UINT FShellVersion = 0;
    // A right release was reported and the context menu message that follows it is the mouse's.
    bool FRightReleased = false;
    // The message time of the last key select, for telling the echo of one key press.
    std::optional<std::uint32_t> FLastKeySelect;
    int FUpdateCount = 0;
    bool FUpdateOwed = false;
    bool IsDblClick = false;
    int FIconIndex = 0;
    int FIconSize;
    TImageList* FIconList = nullptr;
    bool FCycleIcons = false;
    std::uint32_t FCycleInterval = 0;
    int FHookId = 0;
    HWND FSubclassedOwner = nullptr;
};
