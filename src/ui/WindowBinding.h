#pragma once
#include <windows.h>

// How a window finds the object it belongs to: a window property named for the kind of object.
// Unlike the window's user data, a property cannot collide with what a window class we do not
// own keeps in the window.
template <class T> class TWindowBinding {
public:
    constexpr explicit TWindowBinding(const wchar_t* name) : FName(name) {}
    void Bind(HWND window, T* object) const { SetPropW(window, FName, object); }
    // Before the window goes, or when its object lets it go first.
    void Unbind(HWND window) const { RemovePropW(window, FName); }
    T* Find(HWND window) const {
        return window ? static_cast<T*>(GetPropW(window, FName)) : nullptr;
    }

private:
    const wchar_t* FName;
};
