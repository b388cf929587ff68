#include "ui/UtilWindow.h"

#include "ui/WindowBinding.h"

namespace {
const wchar_t UtilWindowClass[] = L"THushletUtilWindow";
constexpr TWindowBinding<TUtilWindow> Binding(UtilWindowClass);
} // namespace

TUtilWindow::TUtilWindow(TWndMethod method) : FMethod(std::move(method)) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = UtilWindowClass;
    RegisterClassW(&wc); // fails harmlessly once the class exists
    FHandle = CreateWindowExW(WS_EX_TOOLWINDOW, UtilWindowClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                              nullptr, wc.hInstance, this);
}

// The method no longer hears the window while it goes: its object is going too.
TUtilWindow::~TUtilWindow() {
    if (FHandle) {
        Binding.Unbind(FHandle);
        DestroyWindow(FHandle);
    }
}

LRESULT CALLBACK TUtilWindow::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE)
        Binding.Bind(hwnd, static_cast<TUtilWindow*>(
                               reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    TUtilWindow* self = Binding.Find(hwnd);
    if (!self)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    const LRESULT result = self->FMethod ? self->FMethod(hwnd, msg, wParam, lParam)
                                         : DefWindowProcW(hwnd, msg, wParam, lParam);
    // Destroyed by other hands: the system may give the handle to another window.
    if (msg == WM_NCDESTROY) {
        Binding.Unbind(hwnd);
        self->FHandle = nullptr;
    }
    return result;
}
