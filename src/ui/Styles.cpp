/*
 * Keeps the one style the program draws in. A chosen style is read as Face, Text, Hot and Disabled
 * colours from an RCDATA resource named after it. Activate works out what is in force after every
 * change: the chosen colours unless high contrast is on, otherwise the system's colours. It also
 * rebuilds the face brush. Controls get their colours and brush from here, and windows get a dark
 * title bar where the active face is dark.
 */
#include "ui/Styles.h"

#include "ui/Application.h"
#include "ui/Owners.h"
#include "ui/SysUtils.h"
#include "ui/SystemLibrary.h"

#include <cwctype>
#include <optional>
#include <string_view>

// All system colour reads and the high-contrast query in this file go through this one object.
TColourPlatform ColourPlatform;

bool HighContrastOn() {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof(contrast);
    // A failed query counts as high contrast off, so a chosen style stays in force.
    return ColourPlatform.ParametersInfo(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON);
}

COLORREF SystemColour(int index) {
    return ColourPlatform.SysColor(index);
}

namespace {

TStyleColors SystemColors() {
    return {SystemColour(COLOR_BTNFACE), SystemColour(COLOR_BTNTEXT), SystemColour(COLOR_HIGHLIGHT),
            SystemColour(COLOR_GRAYTEXT)};
}

// Chosen stays set while high contrast overrides it. Custom tells whether it is in force now, and
// Brush is the face colour's brush that Activate makes.
struct TActiveStyle {
    std::optional<TStyleColors> Chosen;
    bool Custom = false;
    TStyleColors Colors = SystemColors();
    TOwnedBrush Brush;
};

TActiveStyle& Active() {
    // Made on first use, with the system's colours of that moment.
    static TActiveStyle style;
    return style;
}

// The chosen style, unless high contrast asks for the system's colours.
void Activate() {
    TActiveStyle& style = Active();
    style.Custom = style.Chosen && !HighContrastOn();
    style.Colors = style.Custom ? *style.Chosen : SystemColors();
    // reset stores the new brush, then deletes the old one.
    style.Brush.reset(CreateSolidBrush(style.Colors.Face));
}

std::optional<COLORREF> ParseColour(std::string_view hex) {
    // Exactly six hex digits, red first. For "FF8000", the value shifted right by 16 gives 255,
    // the next byte 128 and the last 0.
    if (hex.size() != 6)
        return std::nullopt;
    const auto value = DigitsToInt(std::wstring(hex.begin(), hex.end()), 16, false);
    if (!value)
        return std::nullopt;
    return RGB(*value >> 16, (*value >> 8) & 0xFF, *value & 0xFF);
}

// Every colour must be present and well formed: a half-read style would be unreadable.
std::optional<TStyleColors> ParseStyle(std::string_view text) {
    TStyleColors colors{};
    COLORREF* const slots[] = {&colors.Face, &colors.Text, &colors.Hot, &colors.Disabled};
    const std::string_view names[] = {"Face", "Text", "Hot", "Disabled"};
    bool found[4] = {};
    // Lines are Name=RRGGBB. Trailing spaces and carriage returns are dropped, and names must
    // match exactly. Unknown names and bad values are skipped, and a later good line for a name
    // overwrites an earlier one.
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.remove_suffix(1);
        const size_t eq = line.find('=');
        // A line with no "=" matches no name.
        for (int i = 0; i < 4 && eq != std::string_view::npos; ++i)
            if (line.substr(0, eq) == names[i])
                if (auto colour = ParseColour(line.substr(eq + 1))) {
                    *slots[i] = *colour;
                    found[i] = true;
                }
    }
    for (bool f : found)
        if (!f)
            return std::nullopt;
    return colors;
}

std::wstring ResourceNameOf(const std::wstring& styleName) {
    std::wstring name;
    for (wchar_t c : styleName)
        if (c != L' ')
            name += static_cast<wchar_t>(std::towupper(c));
    return name;
}

std::optional<TStyleColors> LoadStyle(const std::wstring& styleName) {
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC info = FindResourceW(module, ResourceNameOf(styleName).c_str(), RT_RCDATA);
    const HGLOBAL data = info ? LoadResource(module, info) : nullptr;
    const void* bytes = data ? LockResource(data) : nullptr;
    // A missing resource, or one that cannot be loaded or locked, answers empty.
    if (!bytes)
        return std::nullopt;
    // Read as text of exactly the resource's size, so no terminator is needed.
    return ParseStyle({static_cast<const char*>(bytes), SizeofResource(module, info)});
}

bool IsDarkColour(COLORREF c) {
    // Dark when the channels average below 128: RGB(100, 100, 100) sums to 300, under 384.
    return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128;
}

} // namespace

bool TStyleManager::TrySetStyle(const std::wstring& name, bool showErrorDialog) {
    // On failure the style already in force is left as it was.
    if (const auto colors = LoadStyle(name)) {
        Active().Chosen = colors;
        Activate();
        return true;
    }
    if (showErrorDialog)
        ShowErrorDialog(L"スタイル \"" + name + L"\" を読み込めません。");
    return false;
}

void TStyleManager::UseSystemLook() {
    Active().Chosen.reset();
    Activate();
}

void TStyleManager::FollowSystemColours() {
    // Re-reads the system colours and high contrast, keeping whatever style was chosen.
    Activate();
}

bool TStyleManager::IsStyleChosen() {
    return Active().Chosen.has_value();
}

bool TStyleManager::IsCustomStyleActive() {
    return Active().Custom;
}

bool TStyleManager::IsDark() {
    // System colours never count as dark, only a custom style in force.
    return Active().Custom && IsDarkColour(Active().Colors.Face);
}

const TStyleColors& TStyleManager::Colors() {
    return Active().Colors;
}

HBRUSH TStyleManager::FaceBrush() {
    // Makes the brush if nothing has been activated yet.
    if (!Active().Brush)
        Activate();
    return Active().Brush.get();
}

LRESULT TStyleManager::PaintControlColors(HDC dc) {
    SetTextColor(dc, Colors().Text);
    SetBkColor(dc, Colors().Face);
    // The brush is the reply to a control-colour message and stays owned here.
    return reinterpret_cast<LRESULT>(FaceBrush());
}

void TStyleManager::ApplyToWindow(HWND window) {
    static const auto setAttribute =
        SystemFunction<TSetWindowAttribute>(L"dwmapi.dll", "DwmSetWindowAttribute");
    AskDarkTitleBar(window, IsDark(), setAttribute);
}

bool AskDarkTitleBar(HWND window, bool dark, TSetWindowAttribute setAttribute) {
    // Without DWM's function there is nothing to ask.
    if (!setAttribute)
        return false;
    const BOOL value = dark;
    // Systems before Windows 10 1809 refuse both and keep their frame.
    for (const DWORD attribute : {20u, 19u})
        if (SUCCEEDED(setAttribute(window, attribute, &value, sizeof(value))))
            return true;
    return false;
}
