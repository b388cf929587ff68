// What a screen reader reads of the window and its menus, the focus a keyboard user sees, and
// the window and tray picture in high contrast, switched on and off while the program runs.
#include "harness/OpenMenu.h"
#include "harness/Pixels.h"
#include "harness/Pump.h"
#include "window/MainFormFixture.h"
#include "window/TrayPicture.h"
#include "window/TrayPictureIcon.h"

#include "ui/Styles.h"

#include <oleacc.h>

#include <string>
#include <vector>

namespace {

// The name and role the platform's accessible object of a window answers.
struct TAccessible {
    std::wstring Name;
    long Role = 0;
};

TAccessible ReadAccessible(HWND window) {
    TAccessible read;
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))) ||
        !object)
        return read;
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    if (SUCCEEDED(object->get_accName(self, &name)) && name) {
        read.Name = name;
        SysFreeString(name);
    }
    VARIANT role{};
    if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4)
        read.Role = role.lVal;
    object->Release();
    return read;
}

std::wstring NameOf(const TWinControl* control) {
    return ReadAccessible(control->Handle()).Name;
}

TEST_F(MainFormTest, EveryControlHasTheNameAScreenReaderReads) {
    SetDevice(50, false);
    TMainForm* form = Create();
    const std::wstring opens = L"クリックでサウンド コントロール パネルを開く";
    EXPECT_EQ(NameOf(form), L"Hushlet2");
    EXPECT_EQ(NameOf(form->UpDown), L"音量");
    EXPECT_EQ(NameOf(form->CHKMute), L"ミュート");
    ASSERT_FALSE(form->MAudioName.empty());
    EXPECT_EQ(NameOf(form->LabelName), form->MAudioName + L" (" + opens + L")");
    // The shown line stays the device's name alone.
    EXPECT_EQ(form->LabelName->Caption(), form->MAudioName);

    // The big number's name follows every change, the mute among them, while it keeps showing
    // the level.
    struct {
        int Volume;
        bool Muted;
        const wchar_t* Name;
    } const changes[] = {
        {50, false, L"50%"},   {50, true, L"50% ミュート"}, {7, true, L"7% ミュート"},
        {100, false, L"100%"}, {0, false, L"0%"},
    };
    for (const auto& c : changes) {
        form->MVol = c.Volume;
        form->CHKMute->SetChecked(c.Muted);
        form->ApplyVolume();
        EXPECT_EQ(NameOf(form->LabelVol), c.Name);
        EXPECT_EQ(form->LabelVol->Caption(), std::to_wstring(c.Volume) + L"%");
    }
}

TEST_F(MainFormTest, ADeviceWithoutANameStillSaysWhatAClickOnItsLineDoes) {
    fake->Access([](EndpointState& s) { s.DeviceCount = 0; });
    TMainForm* form = Create();
    EXPECT_EQ(form->LabelName->Caption(), L"");
    EXPECT_EQ(NameOf(form->LabelName), L"クリックでサウンド コントロール パネルを開く");
}

// What a timer saw in the open menu: each item's kind and text, as a screen reader reads them.
struct TMenuSeen {
    std::vector<UINT> Kinds;
    std::vector<std::wstring> Texts;
};
TMenuSeen MenuSeen;

void CALLBACK ReadOpenMenu(HWND, UINT, UINT_PTR, DWORD) {
    const HWND window = hx::e2e::OpenMenu();
    if (!window || !MenuSeen.Kinds.empty())
        return;
    const auto menu = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE;
        GetMenuItemInfoW(menu, UINT(i), TRUE, &info);
        MenuSeen.Kinds.push_back(info.fType);
        wchar_t text[64] = {};
        GetMenuStringW(menu, UINT(i), text, 64, MF_BYPOSITION);
        MenuSeen.Texts.push_back(text);
    }
    PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
}

TMenuSeen Opened(TPopupMenu* menu) {
    MenuSeen = {};
    const UINT_PTR timer = SetTimer(nullptr, 0, 200, ReadOpenMenu);
    menu->Popup(300, 200);
    KillTimer(nullptr, timer);
    return MenuSeen;
}

// Both menus, drawn by the program in the dark style and by the system without it: every item
// but the separators holds the caption it shows.
TEST_F(MainFormTest, EveryMenuItemKeepsItsTextForScreenReaders) {
    TMainForm* form = Create();
    for (const bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "system");
        if (dark)
            ASSERT_TRUE(TStyleManager::TrySetStyle(L"Windows10 Dark", false));
        else
            TStyleManager::UseSystemLook();
        for (TPopupMenu* menu : {form->PPRMenu, form->PPUpDown}) {
            const std::vector<std::wstring> shown = menu->ShownCaptions();
            const TMenuSeen seen = Opened(menu);
            ASSERT_EQ(seen.Texts.size(), shown.size()) << testing::PrintToString(menu->Name);
            for (size_t i = 0; i < shown.size(); ++i) {
                EXPECT_EQ((seen.Kinds[i] & MFT_OWNERDRAW) != 0, dark) << i;
                const bool separator = TMenuItem::IsSeparatorCaption(shown[i]);
                EXPECT_EQ((seen.Kinds[i] & MFT_SEPARATOR) != 0, separator) << i;
                EXPECT_EQ(seen.Texts[i], separator ? L"" : shown[i]) << i;
            }
        }
    }
    TStyleManager::UseSystemLook();
}

// Pixels of a control's client area on screen.
std::vector<COLORREF> OnScreen(const TWinControl* control) {
    UpdateWindow(control->Handle());
    RECT r;
    GetClientRect(control->Handle(), &r);
    std::vector<COLORREF> pixels;
    const HDC dc = GetDC(control->Handle());
    for (int y = 0; y < r.bottom; ++y)
        for (int x = 0; x < r.right; ++x)
            pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(control->Handle(), dc);
    return pixels;
}

// How many pixels of the control's outermost two rings are not its background: a focus
// rectangle there. (The up-down's own arrows fill its area; its focus is told by comparing it
// with itself unfocused.)
int RingPixelsUnlike(const TWinControl* control, COLORREF face) {
    RECT r;
    GetClientRect(control->Handle(), &r);
    const std::vector<COLORREF> pixels = OnScreen(control);
    int unlike = 0;
    for (int y = 0; y < r.bottom; ++y)
        for (int x = 0; x < r.right; ++x)
            if ((x < 2 || y < 2 || x >= r.right - 2 || y >= r.bottom - 2) &&
                pixels[size_t(y) * r.right + x] != face)
                ++unlike;
    return unlike;
}

// The keyboard cues as Windows keeps them for a window. Wine 8 keeps none (its windows answer
// every WM_QUERYUISTATE with 0, whatever they were told), so the test keeps them for the form.
WNDPROC FormProc = nullptr;
bool CuesHidden = false;
LRESULT CALLBACK KeepCues(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_QUERYUISTATE)
        return CuesHidden ? UISF_HIDEFOCUS : 0;
    if (msg == WM_UPDATEUISTATE && (HIWORD(wParam) & UISF_HIDEFOCUS))
        CuesHidden = LOWORD(wParam) == UIS_SET;
    return CallWindowProcW(FormProc, window, msg, wParam, lParam);
}

TEST_F(MainFormTest, TheKeyboardFocusIsVisibleAndFollowsTheWindowsKeyboardCues) {
    ASSERT_TRUE(TStyleManager::TrySetStyle(L"Windows10 Dark", false));
    TMainForm* form = Create({L"/w"});
    CuesHidden = false;
    FormProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(form->Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(KeepCues)));
    form->Show();
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == form->Handle(); }));
    PumpFor(100);
    const COLORREF face = TStyleManager::Colors().Face;
    // The focus on the window itself: the big number, which the keys change, is framed.
    EXPECT_GT(RingPixelsUnlike(form->LabelVol, face), 20);
    const std::vector<COLORREF> upDownUnfocused = OnScreen(form->UpDown);

    // Hidden while the system says keyboard cues are off, shown again by the first key.
    SendMessageW(form->Handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), 0);
    PumpFor(100);
    EXPECT_EQ(RingPixelsUnlike(form->LabelVol, face), 0);
    SendMessageW(form->Handle(), WM_KEYDOWN, VK_SHIFT, 0);
    PumpFor(100);
    EXPECT_FALSE(CuesHidden);
    EXPECT_GT(RingPixelsUnlike(form->LabelVol, face), 20);

    // A change of the mute puts the focus on the up-down control, which is framed in its turn.
    form->CHKMute->SetChecked(true);
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == form->UpDown->Handle(); }));
    PumpFor(100);
    EXPECT_EQ(RingPixelsUnlike(form->LabelVol, face), 0);
    EXPECT_NE(OnScreen(form->UpDown), upDownUnfocused);
    SendMessageW(form->Handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), 0);
    PumpFor(100);
    EXPECT_EQ(OnScreen(form->UpDown), upDownUnfocused);
    TStyleManager::UseSystemLook();
}

// The high-contrast colours a test sets, unlike every colour of the pictures and the style.
const COLORREF ContrastText = RGB(0xFF, 0xFF, 0x00);
const COLORREF ContrastWindow = RGB(0x00, 0x00, 0x50);
const COLORREF ContrastFace = RGB(0x10, 0x40, 0x10);
bool ContrastOn = false;

BOOL WINAPI SteeredParametersInfo(UINT action, UINT size, PVOID data, UINT flags) {
    if (action != SPI_GETHIGHCONTRAST)
        return SystemParametersInfoW(action, size, data, flags);
    static_cast<HIGHCONTRASTW*>(data)->dwFlags = ContrastOn ? HCF_HIGHCONTRASTON : 0;
    return TRUE;
}

DWORD WINAPI SteeredSysColor(int index) {
    if (!ContrastOn)
        return GetSysColor(index);
    switch (index) {
    case COLOR_WINDOWTEXT:
    case COLOR_BTNTEXT:
        return ContrastText;
    case COLOR_WINDOW:
        return ContrastWindow;
    case COLOR_BTNFACE:
        return ContrastFace;
    }
    return GetSysColor(index);
}

class HighContrastTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        ColourPlatform.ParametersInfo = SteeredParametersInfo;
        ColourPlatform.SysColor = SteeredSysColor;
        ContrastOn = true;
    }
    void TearDown() override {
        ContrastOn = false;
        ColourPlatform = {};
        TStyleManager::UseSystemLook();
        TrayPlatform = {};
        MainFormTest::TearDown();
    }
};

// The colour each part of the picture takes in high contrast, from the layout's own inks.
COLORREF ContrastColourOf(TTrayInk ink) {
    switch (ink) {
    case TTrayInk::Digit:
    case TTrayInk::Note:
    case TTrayInk::CloudEdge:
    case TTrayInk::Sign:
        return ContrastText;
    default:
        return ContrastWindow;
    }
}

void ExpectContrastPicture(const TIconPixels& shown, int image, int size) {
    const TTrayPicture drawn = DrawTrayPicture(image, size);
    ASSERT_EQ(shown.Size, size);
    int digits = 0, outline = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const size_t at = size_t(y) * size + x;
            const TTrayInk ink = drawn.At(x, y);
            digits += ink == TTrayInk::Digit || ink == TTrayInk::Sign;
            outline += ink == TTrayInk::Outline;
            ASSERT_FALSE(shown.Clear[at]) << image << " " << x << "," << y;
            ASSERT_EQ(shown.Colour[at], ContrastColourOf(ink)) << image << " " << x << "," << y;
        }
    EXPECT_GT(digits, 5) << image;
    if (image != TrayMuteImage) {
        EXPECT_GT(outline, digits / 2) << image;
    }
}

TEST_F(HighContrastTest, PicturesAreTheNumberInTheTextColourOnTheWindowColour) {
    for (const int size : {16, 32})
        for (const int image : {0, 8, 42, 100, TrayMuteImage}) {
            const TOwnedIcon icon = TrayPictureForShell(image, size);
            ASSERT_TRUE(icon) << image << " at " << size;
            ExpectContrastPicture(ReadIcon(icon.get()), image, size);
        }
    // Outside high contrast the shell gets the stored 16-pixel pictures, unchanged.
    ContrastOn = false;
    EXPECT_FALSE(TrayPictureForShell(42, 16));
    const TIconPixels sized = ReadIcon(TrayPictureForShell(42, 32).get());
    const TTrayPicture drawn = DrawTrayPicture(42, 32);
    for (int i = 0; i < 32 * 32; ++i)
        ASSERT_EQ(sized.Clear[i], drawn.At(i % 32, i / 32) == TTrayInk::Clear) << i;
}

// Every picture the shell is handed, read at that moment.
std::vector<TIconPixels> ShellPictures;
BOOL WINAPI RecordShell(DWORD message, PNOTIFYICONDATAW data) {
    if ((message == NIM_ADD || message == NIM_MODIFY) && (data->uFlags & NIF_ICON) && data->hIcon)
        ShellPictures.push_back(ReadIcon(data->hIcon));
    return TRUE;
}
int SixteenPixels() {
    return 16;
}

TEST_F(HighContrastTest, SwitchingItOnAndOffRedrawsTheWindowAndTheTrayPicture) {
    ContrastOn = false;
    TrayPlatform.NotifyIcon = RecordShell;
    TrayPlatform.SmallIconSize = SixteenPixels;
    ASSERT_TRUE(TStyleManager::TrySetStyle(L"Windows10 Dark", false));
    const COLORREF darkFace = TStyleManager::Colors().Face;
    SetDevice(42, false);
    TMainForm* form = Create();
    form->Show();
    PumpFor(100);
    const auto labelFace = [&] {
        const std::vector<COLORREF> pixels = OnScreen(form->LabelHint);
        return pixels.back();
    };
    EXPECT_EQ(labelFace(), darkFace);
    const TIconPixels stored = ReadIcon(form->ImageList->GetIcon(42).get());

    // Windows sends the setting to every top-level window; Wine cannot switch it (its
    // SPI_SETHIGHCONTRAST fails), so the test sends it. A message with a string cannot be posted.
    ContrastOn = true;
    ShellPictures.clear();
    SendMessageW(form->Handle(), WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, LPARAM(L"WindowMetrics"));
    ASSERT_TRUE(PumpUntil([&] { return !ShellPictures.empty(); }));
    PumpFor(100);
    EXPECT_FALSE(TStyleManager::IsCustomStyleActive());
    EXPECT_EQ(labelFace(), ContrastFace);
    ExpectContrastPicture(ShellPictures.back(), 42, 16);

    // Switched off, the theme change that follows brings the dark style and the stored picture
    // back.
    ContrastOn = false;
    ShellPictures.clear();
    PostMessageW(form->Handle(), WM_THEMECHANGED, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return !ShellPictures.empty(); }));
    PumpFor(100);
    EXPECT_TRUE(TStyleManager::IsCustomStyleActive());
    EXPECT_EQ(labelFace(), darkFace);
    EXPECT_EQ(ShellPictures.back().Colour, stored.Colour);
    EXPECT_EQ(ShellPictures.back().Clear, stored.Clear);
}

// Started in high contrast, the program never shows its dark style.
TEST_F(HighContrastTest, ChosenWhileOnTheStyleWaitsForItToEnd) {
    ASSERT_TRUE(TStyleManager::TrySetStyle(L"Windows10 Dark", false));
    EXPECT_TRUE(TStyleManager::IsStyleChosen());
    EXPECT_FALSE(TStyleManager::IsCustomStyleActive());
    EXPECT_EQ(TStyleManager::Colors().Face, ContrastFace);
    EXPECT_EQ(TStyleManager::Colors().Text, ContrastText);
    ContrastOn = false;
    TStyleManager::FollowSystemColours();
    EXPECT_TRUE(TStyleManager::IsCustomStyleActive());
    EXPECT_NE(TStyleManager::Colors().Face, ContrastFace);
}

} // namespace
