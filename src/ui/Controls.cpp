/*
 * Ties the toolkit's control objects to their windows. CreateHandle registers or subclasses a
 * class so messages reach StdWndProc. StdWndProc finds the control through a window binding and
 * calls its virtual WndProc. The base WndProc sends key-down and wheel messages through the
 * top-level control's previews, hands child notifications back to the child as CN_ messages, and
 * passes the rest to the window's former procedure. A child keeps its bounds and fonts at 96 DPI,
 * scaled to its density, which it takes from its parent.
 */
#include "ui/Controls.h"

#include "ui/WindowBinding.h"

namespace {

constexpr TWindowBinding<TWinControl> Binding(L"THushletControl");

// The child window a parent's notification is about, or null.
HWND NotifyingChild(UINT msg, WPARAM, LPARAM lParam) {
    switch (msg) {
    case WM_COMMAND:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_VSCROLL:
        // For these messages lParam carries the child's own handle.
        return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY:
        return reinterpret_cast<NMHDR*>(lParam)->hwndFrom;
    case WM_DRAWITEM:
        return reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem;
    default:
        return nullptr;
    }
}

} // namespace

TShiftState KeyboardShiftState(SHORT(WINAPI* keyState)(int)) {
    TShiftState state = 0;
    // A negative SHORT means the high bit is set, which is how the key-state functions report a
    // key held down.
    if (keyState(VK_SHIFT) < 0)
        state |= ssShift;
    if (keyState(VK_CONTROL) < 0)
        state |= ssCtrl;
    if (keyState(VK_MENU) < 0)
        state |= ssAlt;
    return state;
}

std::wstring MenuFontName() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    return metrics.lfMenuFont.lfFaceName;
}

TWinControl::TWinControl(TComponent* AOwner) : TComponent(AOwner) {
}

TWinControl::~TWinControl() {
    // Children end first, each destroying its own window while its parent's still lives.
    DestroyComponents();
    DestroyHandle();
}

void TWinControl::SetFont(const TFontSpec& font) {
    FFont = font;
    LOGFONTW lf{};
    // A negative height asks for the character height rather than the cell height, scaled from the
    // 96-DPI design to the control's density.
    lf.lfHeight = -Scaled(font.Height);
    lf.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = font.Charset;
    lf.lfQuality = DEFAULT_QUALITY;
    // At most LF_FACESIZE - 1 characters are copied, leaving the zeroed last one as the
    // terminator; a longer name is cut.
    font.Name.copy(lf.lfFaceName, LF_FACESIZE - 1);
    // The font in use goes only once the window has taken the new one.
    const TOwnedFont old = std::exchange(FFontHandle, TOwnedFont(CreateFontIndirectW(&lf)));
    // Perform goes through WndProc, so a subclass sees WM_SETFONT; TRUE asks the window to redraw
    // with it.
    Perform(WM_SETFONT, WPARAM(FFontHandle.get()), TRUE);
}

TWinControl* TWinControl::FromHandle(HWND handle) {
    return Binding.Find(handle);
}

LRESULT TWinControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
    return WndProc(msg, wParam, lParam);
}

std::wstring TWinControl::Text() const {
    // The extra character holds the terminator; the resize keeps only what GetWindowTextW really
    // copied.
    std::wstring text(GetWindowTextLengthW(FHandle) + 1, L'\0');
    text.resize(GetWindowTextW(FHandle, text.data(), static_cast<int>(text.size())));
    return text;
}

void TWinControl::SetText(const std::wstring& text) {
    SetWindowTextW(FHandle, text.c_str());
}

void TWinControl::CreateHandle(const TCreateParams& params) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!params.SystemClass) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = StdWndProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = params.WinClassName.c_str();
        RegisterClassW(&wc); // already registered by an earlier instance: fine
    }
    // Child layouts scale with their parent's density; a top-level window's place is in screen
    // pixels.
    FChild = (params.Style & WS_CHILD) != 0;
    // FromHandle finds only toolkit windows, so a child of a foreign window keeps its own density.
    if (const TWinControl* parent = FromHandle(params.WndParent); FChild && parent)
        FDpi = parent->FDpi;
    // Kept so ChangeDpi scales the design again rather than an already scaled result, which would
    // gather rounding on each change.
    FDesignBounds = params.Bounds;
    const RECT r = FChild ? ScaleFrom96(params.Bounds, FDpi) : params.Bounds;
    FHandle = CreateWindowExW(params.ExStyle, params.WinClassName.c_str(), params.Caption.c_str(),
                              params.Style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                              params.WndParent, nullptr, instance, this);
    // A failed creation leaves FHandle null and skips the binding and the font.
    if (!FHandle)
        return;
    Binding.Bind(FHandle, this);
    // A system class keeps its own procedure, saved in FDefWndProc for DefaultHandler; the
    // toolkit's class starts at StdWndProc and keeps DefWindowProcW as its default.
    if (params.SystemClass)
        FDefWndProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(FHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StdWndProc)));
    // Makes the stored font at the density just settled, which a child may have taken from its
    // parent.
    SetFont(FFont);
}

void TWinControl::ChangeDpi(int dpi) {
    FDpi = dpi;
    // A top-level window keeps its screen place; only a child is laid out again from its design.
    if (FChild)
        SetBounds(ScaleFrom96(FDesignBounds, dpi));
    SetFont(FFont);
}

void TWinControl::SetBounds(const RECT& r) {
    SetWindowPos(FHandle, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE TWinControl::TextExtent(const std::wstring& text, UINT flags) const {
    const TWindowDC dc(FHandle);
    const TSelectedObject font(dc.Get(), FFontHandle.get());
    RECT r{};
    // DT_CALCRECT only measures, starting from an empty rectangle, so right and bottom are the
    // width and height; -1 means the text runs to its terminator.
    DrawTextW(dc.Get(), text.c_str(), -1, &r, DT_CALCRECT | flags);
    return {r.right, r.bottom};
}

bool TWinControl::FocusCuesHidden() const {
    // The cues are asked of the top-level window, which keeps them for its whole tree.
    return SendMessageW(GetAncestor(FHandle, GA_ROOT), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS;
}

void TWinControl::DestroyHandle() {
    // The handle is cleared only at WM_NCDESTROY in StdWndProc, not here.
    if (FHandle)
        DestroyWindow(FHandle);
}

// By default no key is taken, so it goes on to the control.
bool TWinControl::PreviewKey(TWinControl*, WPARAM) {
    return false;
}

bool TWinControl::PreviewWheel(int) {
    return false;
}

LRESULT TWinControl::PreviewedInput(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The top-level ancestor may be a window the toolkit does not know; then the input gets
    // default handling with no preview.
    TWinControl* root = FromHandle(GetAncestor(FHandle, GA_ROOT));
    if (!root)
        return DefaultHandler(msg, wParam, lParam);
    if (msg == WM_KEYDOWN)
        return root->PreviewKey(this, wParam) ? 0 : DefaultHandler(msg, wParam, lParam);
    // A wheel message nobody handled climbs the parents by default; the window has seen it.
    if (root->FWheelOffered)
        return DefaultHandler(msg, wParam, lParam);
    if (root->PreviewWheel(GET_WHEEL_DELTA_WPARAM(wParam)))
        return 0;
    // Set only around the default handling, so the wheel message that climbs back through this
    // root is not offered to it twice.
    root->FWheelOffered = true;
    const LRESULT result = DefaultHandler(msg, wParam, lParam);
    root->FWheelOffered = false;
    return result;
}

LRESULT TWinControl::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_KEYDOWN || msg == WM_MOUSEWHEEL)
        return PreviewedInput(msg, wParam, lParam);
    // A notification about one of its toolkit children goes back to that child; one about itself
    // or a foreign child stays here.
    if (TWinControl* child = FromHandle(NotifyingChild(msg, wParam, lParam));
        child && child != this)
        return child->Perform(CN_BASE + msg, wParam, lParam);
    return DefaultHandler(msg, wParam, lParam);
}

LRESULT TWinControl::DefaultHandler(UINT msg, WPARAM wParam, LPARAM lParam) {
    // A notification the child left alone gets the parent's default answer (brushes, mostly).
    if (msg >= CN_BASE && msg < CN_BASE + 0x400)
        return DefWindowProcW(GetParent(FHandle), msg - CN_BASE, wParam, lParam);
    // Otherwise the saved procedure: the system class's own, or DefWindowProcW.
    return CallWindowProcW(FDefWndProc, FHandle, msg, wParam, lParam);
}

LRESULT CALLBACK TWinControl::StdWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    TWinControl* control = FromHandle(hwnd);
    // A window not bound yet, or already unbound, gets plain default handling.
    if (!control)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    const LRESULT result = control->WndProc(msg, wParam, lParam);
    // The window's last message, however it came to be destroyed: the system may hand the
    // handle out again, so the control lets go of it here.
    if (msg == WM_NCDESTROY) {
        Binding.Unbind(hwnd);
        // Cleared so DestroyHandle and later calls see no window rather than a handle the system
        // may reuse.
        control->FHandle = nullptr;
    }
    return result;
}
