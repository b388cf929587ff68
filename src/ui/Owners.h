#pragma once
// Owners for every handle and COM reference the program holds. Each frees what it holds when it
// goes, when it is given something else, or when Reset() is called; nothing is freed by hand
// anywhere else. A handle kind gets one deleter here and one alias name.
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <propidl.h>
#include <unknwn.h>

#include <memory>
#include <type_traits>
#include <utility>

// A handle that is a pointer type (every STRICT handle is) held with its deleter. Empty is null:
// functions that answer INVALID_HANDLE_VALUE for a failure are turned into null by their caller.
template <class THandle, class TDeleter>
using TUniqueHandle = std::unique_ptr<std::remove_pointer_t<THandle>, TDeleter>;

// Frees a handle with the system function that frees its kind.
template <auto Free> struct TFreeWith {
    template <class THandle> void operator()(THandle h) const { Free(h); }
};
using TDeleteGdiObject = TFreeWith<DeleteObject>;

using TOwnedHandle = TUniqueHandle<HANDLE, TFreeWith<CloseHandle>>;
using TOwnedFont = TUniqueHandle<HFONT, TDeleteGdiObject>;
using TOwnedBrush = TUniqueHandle<HBRUSH, TDeleteGdiObject>;
using TOwnedBitmap = TUniqueHandle<HBITMAP, TDeleteGdiObject>;
using TOwnedPen = TUniqueHandle<HPEN, TDeleteGdiObject>;
using TOwnedRegion = TUniqueHandle<HRGN, TDeleteGdiObject>;
using TOwnedIcon = TUniqueHandle<HICON, TFreeWith<DestroyIcon>>;
using TOwnedMemoryDC = TUniqueHandle<HDC, TFreeWith<DeleteDC>>;
using TOwnedHook = TUniqueHandle<HHOOK, TFreeWith<UnhookWindowsHookEx>>;
using TOwnedMenu = TUniqueHandle<HMENU, TFreeWith<DestroyMenu>>;
using TOwnedImageList = TUniqueHandle<HIMAGELIST, TFreeWith<ImageList_Destroy>>;
// Memory a system function allocated with LocalAlloc for the caller to free.
template <class T> using TLocalMemory = std::unique_ptr<T, TFreeWith<LocalFree>>;
// Memory a COM call allocated for the caller to free (an endpoint's id, say).
template <class T> using TCoTaskMemory = std::unique_ptr<T, TFreeWith<CoTaskMemFree>>;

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

// The painting of a window, from BeginPaint to EndPaint: the caret hidden for it comes back
// when the owner goes.
class TPaintDC {
public:
    explicit TPaintDC(HWND window) : FWindow(window), FDC(BeginPaint(window, &FPaint)) {}
    ~TPaintDC() {
        if (FDC)
            EndPaint(FWindow, &FPaint);
    }
    TPaintDC(const TPaintDC&) = delete;
    TPaintDC& operator=(const TPaintDC&) = delete;
    HDC Get() const { return FDC; }

private:
    HWND FWindow;
    PAINTSTRUCT FPaint{};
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

// A COM reference a module keeps between calls, for the process. Its module lets it go while
// the apartment lives (the program entry's owners see to that); one still held when the
// process ends would be released into an apartment already left, where its server may be
// gone, so it is let go unreleased, after ComReferenceHeldAtExit has been told its name.
template <class T> class TModuleComPtr : public TComPtr<T> {
public:
    constexpr explicit TModuleComPtr(const char* name) : FName(name) {}
    ~TModuleComPtr();
    TModuleComPtr(const TModuleComPtr&) = delete;
    TModuleComPtr& operator=(const TModuleComPtr&) = delete;
    using TComPtr<T>::operator=;

private:
    const char* FName;
};

// Called at exit with the name of each module-level COM reference still held. Nothing by
// default; test programs set it to fail loudly.
inline void (*ComReferenceHeldAtExit)(const char* name) = nullptr;

template <class T> TModuleComPtr<T>::~TModuleComPtr() {
    if (!*this)
        return;
    if (ComReferenceHeldAtExit)
        ComReferenceHeldAtExit(FName);
    this->Detach();
}

// The calling thread's place in a single-threaded COM apartment, left when the owner goes if
// it was joined. Declared before the owners of the references it must outlive.
class TComApartment {
public:
    TComApartment() : FJoined(SUCCEEDED(CoInitialize(nullptr))) {}
    ~TComApartment() {
        if (FJoined)
            CoUninitialize();
    }
    TComApartment(const TComApartment&) = delete;
    TComApartment& operator=(const TComApartment&) = delete;
    bool Joined() const { return FJoined; }

private:
    bool FJoined;
};

// Runs a module's tear-down when the owner goes: the module-level references it frees then go
// at a place the declarations fix.
template <auto TearDown> class TTearDownAtEnd {
public:
    TTearDownAtEnd() = default;
    ~TTearDownAtEnd() { TearDown(); }
    TTearDownAtEnd(const TTearDownAtEnd&) = delete;
    TTearDownAtEnd& operator=(const TTearDownAtEnd&) = delete;
};

// A PROPVARIANT, empty at first; whatever it holds is cleared (strings freed, objects released)
// when the owner goes or before it is filled again.
class TPropVariant {
public:
    TPropVariant() { PropVariantInit(&FValue); }
    ~TPropVariant() { PropVariantClear(&FValue); }
    TPropVariant(const TPropVariant&) = delete;
    TPropVariant& operator=(const TPropVariant&) = delete;
    // For a call that fills a PROPVARIANT.
    PROPVARIANT* Put() {
        PropVariantClear(&FValue);
        return &FValue;
    }
    const PROPVARIANT& Get() const { return FValue; }

private:
    PROPVARIANT FValue;
};
