/*
 * Creates real windows for tests and counts every message each one receives, keyed by message
 * number. The window class is registered once, with Proc. Each object binds to its handle on
 * WM_NCCREATE through the pointer passed at creation, and is unbound on WM_NCDESTROY. Messages
 * that arrive before WM_NCCREATE find no object, so they are not counted.
 */
#include "desktop/TestWindow.h"

#include "ui/WindowBinding.h"

namespace {

constexpr TWindowBinding<TTestWindow> Binding(L"HxTestWindow");

const wchar_t* RegisterTestClass(WNDPROC proc) {
    // The static initialiser runs only on the first call; a proc passed on any later call is not
    // used.
    static const wchar_t* name = [proc] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = proc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = L"HxTestWindow";
        RegisterClassW(&windowClass);
        return windowClass.lpszClassName;
    }();
    return name;
}

} // namespace

TTestWindow::TTestWindow(DWORD style, int left, int top, int width, int height) {
    // Passing this as the creation parameter lets Proc bind the object during creation, before the
    // window handle is stored.
    FHandle = CreateWindowExW(0, RegisterTestClass(Proc), L"test", style, left, top, width, height,
                              nullptr, nullptr, GetModuleHandleW(nullptr), this);
}

TTestWindow::~TTestWindow() {
    DestroyWindow(FHandle);
}

int TTestWindow::Count(UINT message) const {
    const auto found = FCounts.find(message);
    // Uses find rather than operator[], so asking about a message never received answers 0 without
    // adding an entry.
    return found == FCounts.end() ? 0 : found->second;
}

LRESULT CALLBACK TTestWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
        Binding.Bind(window, static_cast<TTestWindow*>(
                                 reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    if (TTestWindow* self = Binding.Find(window))
        ++self->FCounts[message];
    // Unbinding after the count means the last message is still counted, and nothing later reaches
    // the object once it is being destroyed.
    if (message == WM_NCDESTROY)
        Binding.Unbind(window);
    return DefWindowProcW(window, message, wParam, lParam);
}
