#pragma once
// Owners for every handle and COM reference the program holds. Each frees what it holds when it
// goes, when it is given something else, or when Reset() is called; nothing is freed by hand
// anywhere else. A handle kind gets one deleter here and one alias name.
#include <windows.h>

#include <commctrl.h>
#include <unknwn.h>

#include <memory>
#include <type_traits>
#include <utility>

// A handle that is a pointer type (every STRICT handle is) held with its deleter. Empty is null:
// functions that answer INVALID_HANDLE_VALUE for a failure are turned into null by their caller.
template <class THandle, class TDeleter>
using TUniqueHandle = std::unique_ptr<std::remove_pointer_t<THandle>, TDeleter>;

struct TCloseHandle {
    void operator()(HANDLE h) const { CloseHandle(h); }
};
struct TDeleteGdiObject {
    void operator()(HGDIOBJ h) const { DeleteObject(h); }
};
struct TDestroyIcon {
    void operator()(HICON h) const { DestroyIcon(h); }
};
struct TDeleteDC {
    void operator()(HDC h) const { DeleteDC(h); }
};
struct TUnhookWindowsHook {
    void operator()(HHOOK h) const { UnhookWindowsHookEx(h); }
};
struct TDestroyMenu {
    void operator()(HMENU h) const { DestroyMenu(h); }
};
struct TLocalFree {
    void operator()(void* p) const { LocalFree(p); }
};
struct TDestroyImageList {
    void operator()(HIMAGELIST h) const { ImageList_Destroy(h); }
};

using TOwnedHandle = TUniqueHandle<HANDLE, TCloseHandle>;
using TOwnedFont = TUniqueHandle<HFONT, TDeleteGdiObject>;
using TOwnedBrush = TUniqueHandle<HBRUSH, TDeleteGdiObject>;
using TOwnedBitmap = TUniqueHandle<HBITMAP, TDeleteGdiObject>;
using TOwnedPen = TUniqueHandle<HPEN, TDeleteGdiObject>;
using TOwnedRegion = TUniqueHandle<HRGN, TDeleteGdiObject>;
using TOwnedIcon = TUniqueHandle<HICON, TDestroyIcon>;
using TOwnedMemoryDC = TUniqueHandle<HDC, TDeleteDC>;
using TOwnedHook = TUniqueHandle<HHOOK, TUnhookWindowsHook>;
using TOwnedMenu = TUniqueHandle<HMENU, TDestroyMenu>;
using TOwnedImageList = TUniqueHandle<HIMAGELIST, TDestroyImageList>;
// Memory a system function allocated with LocalAlloc for the caller to free.
template <class T> using TLocalMemory = std::unique_ptr<T, TLocalFree>;

// A window's device context from GetDC, given back to that window when the owner goes.
class TWindowDC {
public:
    explicit TWindowDC(HWND window) : FWindow(window), FDC(GetDC(window)) {}
    ~TWindowDC() {
        if (FDC)
            ReleaseDC(FWindow, FDC);
    }
    TWindowDC(const TWindowDC&) = delete;
    TWindowDC& operator=(const TWindowDC&) = delete;
    HDC Get() const { return FDC; }
    explicit operator bool() const { return FDC != nullptr; }

private:
    HWND FWindow;
    HDC FDC;
};

// An object selected into a device context for the owner's lifetime; the one it displaced goes
// back when the owner goes, so the object can be freed afterwards.
class TSelectedObject {
public:
    TSelectedObject(HDC dc, HGDIOBJ object) : FDC(dc), FOld(SelectObject(dc, object)) {}
    ~TSelectedObject() { SelectObject(FDC, FOld); }
    TSelectedObject(const TSelectedObject&) = delete;
    TSelectedObject& operator=(const TSelectedObject&) = delete;

private:
    HDC FDC;
    HGDIOBJ FOld;
};

// A counted COM reference: released when the owner goes or is given another; copies add one.
template <class T> class TComPtr {
public:
    TComPtr() = default;
    TComPtr(std::nullptr_t) {}
    // Takes over a reference the caller already holds.
    static TComPtr Attach(T* p) {
        TComPtr owner;
        owner.FPtr = p;
        return owner;
    }
    TComPtr(const TComPtr& other) : FPtr(other.FPtr) {
        if (FPtr)
            FPtr->AddRef();
    }
    TComPtr(TComPtr&& other) noexcept : FPtr(std::exchange(other.FPtr, nullptr)) {}
    TComPtr& operator=(TComPtr other) noexcept {
        std::swap(FPtr, other.FPtr);
        return *this;
    }
    ~TComPtr() { Reset(); }

    void Reset() {
        if (T* p = std::exchange(FPtr, nullptr))
            p->Release();
    }
    // Hands the reference to the caller, who must release it.
    T* Detach() { return std::exchange(FPtr, nullptr); }
    T* Get() const { return FPtr; }
    T* operator->() const { return FPtr; }
    explicit operator bool() const { return FPtr != nullptr; }
    // For a function that answers a new reference through its last argument: what was held is
    // released first.
    T** Put() {
        Reset();
        return &FPtr;
    }
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }
    // The same object under another interface; empty when it has none.
    template <class U> TComPtr<U> Query(REFIID iid) const {
        TComPtr<U> other;
        if (FPtr)
            FPtr->QueryInterface(iid, other.PutVoid());
        return other;
    }

private:
    T* FPtr = nullptr;
};
