// The icon's shell record, its picture and tooltip, cycling, balloons and shell lookups.
#include "tray/TrayIcon.h"

#include "timer/SimpleTimer.h"
#include "tray/TrayLogic.h"
#include "ui/Dpi.h"
#include "ui/ImgList.h"
#include "ui/TextCodec.h"

#include <commctrl.h>

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

constexpr UINT BaseFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;

// Clears the field and places as much of the text as it holds, keeping a terminating zero.
template <std::size_t N> void PlaceText(WCHAR (&field)[N], std::wstring_view text) {
    std::fill(std::begin(field), std::end(field), L'\0');
    std::copy_n(text.begin(), CutLength(text, N - 1), field);
}

} // namespace

int ShellSmallIconSize() {
    const HWND taskbar = FindWindowExW(nullptr, nullptr, L"Shell_TrayWnd", nullptr);
    if (!taskbar)
        return GetSystemMetrics(SM_CXSMICON);
    return MetricForDpi(SM_CXSMICON,
                        MonitorDpi(MonitorFromWindow(taskbar, MONITOR_DEFAULTTOPRIMARY)));
}

TTrayIcon::TTrayIcon(TComponent* AOwner)
    : TComponent(AOwner), FIconID(AcquireTrayHandler(this)),
      FIconSize(TrayPlatform.SmallIconSize()) {
    IconData.cbSize = sizeof(IconData);
    IconData.hWnd = TrayHandler()->Handle();
    IconData.uID = FIconID;
    IconData.uFlags = BaseFlags;
    IconData.uCallbackMessage = WM_TRAYCALLBACK;
    CycleTimer = std::make_unique<TSimpleTimer>();
    CycleTimer->SetOnTimer([this](TObject* s) { CycleTimerTick(s); });
    ClickTimer = std::make_unique<TSimpleTimer>();
    ClickTimer->SetOnTimer([this](TObject* s) { ClickTimerTick(s); });
    AddTimer = std::make_unique<TSimpleTimer>(TrayPlatform.AddRetryInterval,
                                              [this](TObject* s) { AddTimerTick(s); });
    InstallMainWindowWatch();
}

TTrayIcon::~TTrayIcon() {
    SetIconVisible(false);
    CycleTimer.reset();
    ClickTimer.reset();
    AddTimer.reset();
    AssignPicture({});
    RemoveMainWindowWatch();
    ReleaseTrayHandler(FIconID);
}

// The shell sees the present picture and tooltip with every call that carries the record. With
// version 4 the tip names the icon for screen readers even where the shell shows no tooltip.
void TTrayIcon::PrepareIconData() {
    IconData.hIcon = FIcon.get();
    const bool named = FShowHint || FBehavior == bhVista;
    if (!FHint.empty() && named)
        PlaceText(IconData.szTip, FHint);
    else
        PlaceText(IconData.szTip, {});
    IconData.uFlags &= ~NIF_SHOWTIP;
    if (FShowHint && FBehavior == bhVista)
        IconData.uFlags |= NIF_SHOWTIP;
}

bool TTrayIcon::Send(DWORD message) {
    return TrayPlatform.NotifyIcon(message, reinterpret_cast<PNOTIFYICONDATAW>(&IconData)) != FALSE;
}

// Each call is a message the shell may take seconds to answer, at sign-in above all: a call for
// an icon it does not hold, which can only fail, is never made. An add that is still to be
// tried again carries the record as it then is.
bool TTrayIcon::Added() const {
    return FIconVisible && !AddTimer->Enabled();
}

// At sign-in the shell is often too busy to take an icon: the call fails or times out, and no
// restart announcement follows once it is ready. A new add starts at the shell's version 0.
bool TTrayIcon::TrayAdd() {
    FIconVisible = true;
    FShellVersion = 0;
    PrepareIconData();
    const bool added = Send(NIM_ADD);
    AddTimer->SetEnabled(!added);
    if (added)
        SendVersion();
    return added;
}

// An add that was refused may still have reached the shell when it timed out: it is deleted.
bool TTrayIcon::TrayDelete() {
    const bool tried = FIconVisible;
    FIconVisible = false;
    FShellVersion = 0;
    AddTimer->SetEnabled(false);
    if (!tried)
        return false;
    PrepareIconData();
    return Send(NIM_DELETE);
}

// A shell that lost the icon refuses to change it, and the icon is added again.
bool TTrayIcon::TrayModify() {
    if (FUpdateCount > 0) {
        FUpdateOwed = true;
        return true;
    }
    if (!Added())
        return false;
    PrepareIconData();
    return Send(NIM_MODIFY) || TrayAdd();
}

void TTrayIcon::BeginUpdate() {
    ++FUpdateCount;
}

void TTrayIcon::EndUpdate() {
    if (FUpdateCount > 0 && --FUpdateCount == 0 && std::exchange(FUpdateOwed, false))
        TrayModify();
}

// An add that timed out may have reached the shell all the same; a change it takes says so.
void TTrayIcon::AddTimerTick(TObject*) {
    PrepareIconData();
    if (Send(NIM_MODIFY)) {
        AddTimer->SetEnabled(false);
        SendVersion();
    } else {
        TrayAdd();
    }
}

bool TTrayIcon::Refresh() {
    return TrayModify();
}

void TTrayIcon::AssignPicture(TOwnedIcon picture) {
    FIcon = std::move(picture);
}

// An icon the shell holds, or whose add waits for its next try, is not added twice.
void TTrayIcon::SetIconVisible(bool value) {
    if (value && !FIconVisible)
        TrayAdd();
    else if (!value)
        TrayDelete();
}

// A picture that cannot be read leaves the icon empty: the shell then shows an empty slot.
void TTrayIcon::SetIcon(HICON picture) {
    AssignPicture(TOwnedIcon(picture ? CopyIcon(picture) : nullptr));
    TrayModify();
}

void TTrayIcon::SetIconList(TImageList* list) {
    RemoveFreeNotification(FIconList);
    FIconList = list;
    // A list of another owner's would otherwise go without a word to the icon.
    FreeNotification(list);
    SetIconIndex(0);
}

void TTrayIcon::SetIconIndex(int index) {
    if (FIconList) {
        FIconIndex = ClampIconIndex(index, FIconList->Count());
        AssignPicture(FIconList->GetIcon(FIconIndex, FIconSize));
    } else {
        FIconIndex = 0;
    }
    TrayModify();
}

void TTrayIcon::FollowShellIconSize() {
    if (TakeShellIconSize() && FIconList)
        TrayModify();
}

bool TTrayIcon::TakeShellIconSize() {
    const int size = TrayPlatform.SmallIconSize();
    if (size == FIconSize)
        return false;
    FIconSize = size;
    if (FIconList)
        AssignPicture(FIconList->GetIcon(FIconIndex, FIconSize));
    return true;
}

void TTrayIcon::SetHint(const std::wstring& value) {
    FHint = value;
    TrayModify();
}

void TTrayIcon::SetShowHint(bool value) {
    FShowHint = value;
    TrayModify();
}

void TTrayIcon::SetCycleIcons(bool value) {
    FCycleIcons = value;
    if (value) {
        SetIconIndex(0);
        CycleTimer->SetInterval(FCycleInterval);
        CycleTimer->SetEnabled(true);
    } else {
        CycleTimer->SetEnabled(false);
    }
}

void TTrayIcon::SetCycleInterval(std::uint32_t ms) {
    if (ms == FCycleInterval)
        return;
    FCycleInterval = ms;
    SetCycleIcons(FCycleIcons);
}

void TTrayIcon::CycleTimerTick(TObject*) {
    if (!FIconList)
        return;
    const int count = FIconList->Count();
    AssignPicture(FIconList->GetIcon(FIconIndex, FIconSize));
    TrayModify();
    const UINT id = FIconID;
    DoCycle(FIconIndex + 1 < count ? FIconIndex + 1 : 0);
    // The handler may have freed the icon or taken its list away.
    if (!Alive(id) || !FIconList)
        return;
    SetIconIndex(FIconIndex < FIconList->Count() - 1 ? FIconIndex + 1 : 0);
}

void TTrayIcon::SetWantEnterExitEvents(bool value) {
    FWantEnterExitEvents = value;
}

RECT TTrayIcon::IconBounds() {
    if (FShellTellsBounds && TrayPlatform.GetRect) {
        NOTIFYICONIDENTIFIER icon{};
        icon.cbSize = sizeof(icon);
        icon.hWnd = IconData.hWnd;
        icon.uID = IconData.uID;
        RECT r{};
        const HRESULT answer = TrayPlatform.GetRect(&icon, &r);
        if (SUCCEEDED(answer))
            return r;
        FShellTellsBounds = answer != E_NOTIMPL;
    }
    const int left = LastMoveX - FIconSize / 2;
    const int top = LastMoveY - FIconSize / 2;
    return {left, top, left + FIconSize, top + FIconSize};
}

// Switched off while inside, the icon stays inside until it is switched on and the pointer is
// seen off it.
void TTrayIcon::PointerLeft() {
    if (FDidExit || !FWantEnterExitEvents)
        return;
    FDidExit = true;
    DoMouseExit();
}

void TTrayIcon::CheckPointer() {
    if (FDidExit || !FWantEnterExitEvents)
        return;
    POINT at{};
    const RECT bounds = IconBounds();
    if (TrayPlatform.CursorPos(&at) && !PtInRect(&bounds, at))
        PointerLeft();
}

void TTrayIcon::Loaded() {
    TComponent::Loaded();
    StartupDecision();
    TrayModify();
    SetIconVisible(FIconVisible);
    SetCycleIcons(FCycleIcons);
    SetWantEnterExitEvents(FWantEnterExitEvents);
    SetBehavior(FBehavior);
}

void TTrayIcon::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove || !AComponent)
        return;
    if (AComponent == FIconList)
        SetIconList(nullptr);
    if (AComponent == PopupMenu)
        PopupMenu = nullptr;
}

bool TTrayIcon::ShowBalloonHint(const std::string& Title, const std::string& Text,
                                TBalloonHintIcon IconType, TBalloonHintTimeOut TimeoutSecs) {
    return ShowBalloonHintUnicode(WideFromBytes(Title), WideFromBytes(Text), IconType, TimeoutSecs);
}

bool TTrayIcon::ShowBalloonHintUnicode(const std::wstring& Title, const std::wstring& Text,
                                       TBalloonHintIcon IconType, TBalloonHintTimeOut TimeoutSecs) {
    HideBalloonHint();
    IconData.uFlags |= NIF_INFO;
    PlaceText(IconData.szInfo, Text);
    PlaceText(IconData.szInfoTitle, Title);
    IconData.TimeoutOrVersion.uTimeout = TimeoutSecs * 1000u;
    IconData.dwInfoFlags = static_cast<DWORD>(IconType);
    const bool shown = TrayModify();
    IconData.uFlags = BaseFlags;
    return shown;
}

bool TTrayIcon::HideBalloonHint() {
    IconData.uFlags |= NIF_INFO;
    IconData.szInfo[0] = L'\0';
    return TrayModify();
}

bool TTrayIcon::BitmapToIcon(HBITMAP Bitmap, HICON& Icon, COLORREF MaskColor) {
    Icon = nullptr;
    const TOwnedImageList list(ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 0));
    if (!list)
        return false;
    if (ImageList_AddMasked(list.get(), Bitmap, MaskColor) >= 0)
        Icon = ImageList_GetIcon(list.get(), 0, ILD_NORMAL);
    return Icon != nullptr;
}

POINT TTrayIcon::GetClientIconPos(int X, int Y) const {
    POINT p{X, Y};
    ScreenToClient(WindowFromPoint(p), &p);
    const TCellPoint cell = CellPos(p.x, p.y, GetSystemMetrics(SM_CYCAPTION));
    return {cell.X, cell.Y};
}

namespace {
// The first tooltip window of the taskbar's process whose no-prefix style bit is as asked.
HWND ShellTooltip(bool noPrefix) {
    const HWND tray = FindWindowExW(nullptr, nullptr, L"Shell_TrayWnd", nullptr);
    if (!tray)
        return nullptr;
    DWORD shell = 0;
    GetWindowThreadProcessId(tray, &shell);
    for (HWND w = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr); w;
         w = FindWindowExW(nullptr, w, TOOLTIPS_CLASSW, nullptr)) {
        DWORD process = 0;
        GetWindowThreadProcessId(w, &process);
        const bool hasNoPrefix = (GetWindowLongW(w, GWL_STYLE) & TTS_NOPREFIX) != 0;
        if (process == shell && hasNoPrefix == noPrefix)
            return w;
    }
    return nullptr;
}
} // namespace

HWND TTrayIcon::GetTooltipHandle() const {
    return ShellTooltip(false);
}

HWND TTrayIcon::GetBalloonHintHandle() const {
    return ShellTooltip(true);
}
