#pragma once
#include <windows.h>

#include <string>

struct TStyleColors {
    COLORREF Face;     // window and control background
    COLORREF Text;     // text on it
    COLORREF Hot;      // highlighted items
    COLORREF Disabled; // greyed text
};

// The system's colour settings, or a test's stand-in for them.
struct TColourPlatform {
    BOOL(WINAPI* ParametersInfo)(UINT, UINT, PVOID, UINT) = SystemParametersInfoW;
    DWORD(WINAPI* SysColor)(int) = GetSysColor;
};
extern TColourPlatform ColourPlatform;

// Whether the person has high contrast switched on; the program then draws in the system's
// colours only.
bool HighContrastOn();
COLORREF SystemColour(int index);

// The visual style of the whole program. Styles are carried in the exe's resources as
// RCDATA named after the style (spaces dropped, upper case), one "Name=RRGGBB" line per colour.
class TStyleManager {
public:
    // Loads and activates the named style; on failure the system look stays and, when asked,
    // the toolkit's error dialog says so.
    static bool TrySetStyle(const std::wstring& name, bool showErrorDialog = true);
    static void UseSystemLook();
    // Takes the system's colours again and whether high contrast is on, which sets a chosen
    // style aside for the system's colours until it is off again.
    static void FollowSystemColours();
    // A style is chosen, whether or not high contrast sets it aside now.
    static bool IsStyleChosen();
    static bool IsCustomStyleActive();
    static bool IsDark();
    static const TStyleColors& Colors();
    static HBRUSH FaceBrush();
    // Sets a control's text and background colours on its device context; answers the brush.
    static LRESULT PaintControlColors(HDC dc);
    // Dark title bar and frame where the system offers them.
    static void ApplyToWindow(HWND window);
};

// The window manager's attribute setter, or a test's stand-in for it.
using TSetWindowAttribute = HRESULT(WINAPI*)(HWND window, DWORD attribute, LPCVOID value,
                                             DWORD size);
// Asks for the dark title bar, or the light one, through the setter: attribute 20, which
// Windows 10 knows from build 18985 on, and where that is refused attribute 19, its number on
// builds 17763 to 18985. False when neither is taken or there is no setter (before Vista).
bool AskDarkTitleBar(HWND window, bool dark, TSetWindowAttribute setAttribute);
