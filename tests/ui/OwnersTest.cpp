// Every owner frees what it holds when it goes and when it is given another, and only then.
#include "ui/Owners.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

// A negative height asks GDI for a character height of 12 units; every other LOGFONTW field stays
// zero, so GDI picks its defaults. Each call makes a new font that the caller must free.
HFONT MakeFont() {
    LOGFONTW face{};
    face.lfHeight = -12;
    return CreateFontIndirectW(&face);
}

// Two objects of one kind are made for each case: the owner takes the first, reset must free it
// and keep the second, and leaving the branch must free the second. A handle GDI no longer knows
// gives type 0.
TEST(Owners, GdiObjectsAndDeviceContextsAreFreedWhenTheOwnerGoesOrIsGivenAnother) {
    struct {
        const char* kind;
        std::function<HGDIOBJ()> make;
    } const cases[] = {
        {"font", [] { return HGDIOBJ(MakeFont()); }},
        {"brush", [] { return HGDIOBJ(CreateSolidBrush(RGB(1, 2, 3))); }},
        {"bitmap", [] { return HGDIOBJ(CreateBitmap(4, 4, 1, 1, nullptr)); }},
        {"pen", [] { return HGDIOBJ(CreatePen(PS_SOLID, 1, 0)); }},
        {"region", [] { return HGDIOBJ(CreateRectRgn(0, 0, 4, 4)); }},
        {"memory DC", [] { return HGDIOBJ(CreateCompatibleDC(nullptr)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const HGDIOBJ first = c.make(), second = c.make();
        // Creation must have worked, or the later checks for type 0 would pass for the wrong
        // reason.
        ASSERT_NE(GetObjectType(first), 0u);
        ASSERT_NE(GetObjectType(second), 0u);
        // A memory DC is freed with DeleteDC rather than DeleteObject, so it has an owner type of
        // its own.
        if (GetObjectType(first) == OBJ_MEMDC) {
            TOwnedMemoryDC owner(static_cast<HDC>(first));
            owner.reset(static_cast<HDC>(second));
            EXPECT_EQ(GetObjectType(first), 0u);
            EXPECT_NE(GetObjectType(second), 0u);
        } else {
            TUniqueHandle<HGDIOBJ, TDeleteGdiObject> owner(first);
            owner.reset(second);
            EXPECT_EQ(GetObjectType(first), 0u);
            EXPECT_NE(GetObjectType(second), 0u);
        }
        // Each branch's owner has gone out of scope here, so the second object must already be
        // freed.
        EXPECT_EQ(GetObjectType(second), 0u);
    }
}

// GDI does not free an object that is still selected into a DC. So the font being gone after reset
// shows that the selection put the earlier font back.
TEST(Owners, ASelectedObjectGivesItsPlaceBackAndCanThenBeFreed) {
    const TOwnedMemoryDC dc(CreateCompatibleDC(nullptr));
    const HGDIOBJ before = GetCurrentObject(dc.get(), OBJ_FONT);
    TOwnedFont font(MakeFont());
    // The raw value is kept so that the font can still be asked about after its owner lets go.
    const HGDIOBJ held = font.get();
    {
        const TSelectedObject selected(dc.get(), font.get());
        EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_FONT), font.get());
    }
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_FONT), before);
    font.reset();
    EXPECT_EQ(GetObjectType(held), 0u);
}

// The hook only has to exist, so it passes every message on untouched.
LRESULT CALLBACK PassOn(int code, WPARAM wParam, LPARAM lParam) {
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(Owners, IconsMenusHooksAndKernelHandlesAreFreed) {
    HICON icon = nullptr;
    {
        // 32 rows of 32 one-bit pixels take 4 bytes each, 128 bytes in all. The same zeroed bytes
        // serve as both masks.
        const BYTE bits[32 * 4] = {};
        const TOwnedIcon owner(CreateIcon(nullptr, 32, 32, 1, 1, bits, bits));
        icon = owner.get();
        ICONINFO info{};
        // GetIconInfo hands back copies of the icon's bitmaps, which the caller deletes, so that
        // only the icon's own lifetime is tested.
        ASSERT_TRUE(GetIconInfo(icon, &info));
        DeleteObject(info.hbmMask);
        DeleteObject(info.hbmColor);
    }
    ICONINFO info{};
    EXPECT_FALSE(GetIconInfo(icon, &info));

    HMENU menu = nullptr;
    {
        const TOwnedMenu owner(CreatePopupMenu());
        menu = owner.get();
        ASSERT_TRUE(IsMenu(menu));
    }
    EXPECT_FALSE(IsMenu(menu));

    HHOOK hook = nullptr;
    {
        const TOwnedHook owner(
            SetWindowsHookExW(WH_GETMESSAGE, PassOn, nullptr, GetCurrentThreadId()));
        hook = owner.get();
        ASSERT_NE(hook, nullptr);
    }
    // Unhooking fails for a hook that has already been removed, which shows that the owner
    // unhooked it.
    EXPECT_FALSE(UnhookWindowsHookEx(hook)); // already gone

    HANDLE event = nullptr;
    {
        const TOwnedHandle owner(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        event = owner.get();
        DWORD flags = 0;
        // GetHandleInformation succeeds only while the handle is open.
        ASSERT_TRUE(GetHandleInformation(event, &flags));
    }
    DWORD flags = 0;
    EXPECT_FALSE(GetHandleInformation(event, &flags));
}

// A COM object that counts its references and answers one more interface than IUnknown.
struct TCounted : IUnknown {
    // The count starts at 1, as if its creator held one reference. The object lives on the stack,
    // so the count can still be read when it reaches zero.
    ULONG References = 1;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid != IID_IUnknown && iid != IID_IClassFactory) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        *out = this;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++References; }
    // This only counts down and never deletes.
    ULONG STDMETHODCALLTYPE Release() override { return --References; }
};

TEST(Owners, ACountedReferenceIsReleasedOnceForEveryOneTaken) {
    TCounted object;
    {
        // Attach adopts the existing reference without adding one, so the count stays 1. The copy
        // makes 2, a successful query makes 3, and a failed query adds nothing.
        auto owner = TComPtr<IUnknown>::Attach(&object);
        {
            const TComPtr<IUnknown> copy = owner;
            EXPECT_EQ(object.References, 2u);
            const auto other = owner.Query<IClassFactory>(IID_IClassFactory);
            EXPECT_TRUE(other);
            EXPECT_EQ(object.References, 3u);
            const IID unknownToIt = {0x1234, 0x5678, 0x9ABC, {1, 2, 3, 4, 5, 6, 7, 8}};
            EXPECT_FALSE(owner.Query<IUnknown>(unknownToIt));
        }
        EXPECT_EQ(object.References, 1u);
        // Put releases what was held before the new reference arrives.
        object.AddRef();
        IUnknown* const held = owner.Get();
        // PutVoid releases the owner's reference (2 to 1), then QueryInterface adds one (back to
        // 2).
        held->QueryInterface(IID_IUnknown, owner.PutVoid());
        EXPECT_EQ(object.References, 2u);
        const TComPtr<IUnknown> moved = std::move(owner);
        EXPECT_FALSE(owner);
        EXPECT_EQ(object.References, 2u);
        // This balances the extra AddRef. The release by moved at the end of scope then brings the
        // count to 0.
        object.Release();
    }
    EXPECT_EQ(object.References, 0u);
}

// Each object starts at 1, and storing it hands that reference to the slot. Refilling releases the
// first object (1 to 0), and the destructor releases the second.
TEST(Owners, APropVariantLetsGoOfWhatItHoldsWhenRefilledAndWhenItGoes) {
    TCounted first, second;
    {
        TPropVariant value;
        EXPECT_EQ(value.Get().vt, VT_EMPTY);
        for (TCounted* object : {&first, &second}) {
            PROPVARIANT* slot = value.Put();
            EXPECT_EQ(slot->vt, VT_EMPTY);
            slot->vt = VT_UNKNOWN;
            slot->punkVal = object;
        }
        EXPECT_EQ(first.References, 0u);
        EXPECT_EQ(second.References, 1u);
    }
    EXPECT_EQ(second.References, 0u);
}

TEST(Owners, TheApartmentIsLeftWhenItsOwnerGoes) {
    {
        const TComApartment apartment;
        ASSERT_TRUE(apartment.Joined());
        // A CoInitialize on a thread already in the apartment returns S_FALSE and still needs its
        // own CoUninitialize.
        EXPECT_EQ(CoInitialize(nullptr), S_FALSE); // already in it
        CoUninitialize();
    }
    // S_OK here shows that the owner left the apartment, since otherwise the call would return
    // S_FALSE again.
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    CoUninitialize();
}

// Run in a copy of the test program that ends with the reference held, or let go.
void EndHolding(bool held) {
    // Both are static so they last until std::exit runs the destructors of statics, where planted
    // checks whether it still holds a reference.
    static TCounted object;
    static TModuleComPtr<IUnknown> planted("the planted reference");
    planted = TComPtr<IUnknown>::Attach(&object);
    if (!held)
        planted.Reset();
    std::exit(0);
}

// Each EXPECT_EXIT runs its statement in a child process. A held reference must end that process
// with a nonzero status and a message naming it, while a released one exits with 0.
TEST(OwnersDeathTest, AModuleReferenceStillHeldAtExitStopsATestProgramLoudly) {
    EXPECT_EXIT(
        EndHolding(true), [](int status) { return status != 0; },
        "still held at exit: the planted reference");
    EXPECT_EXIT(EndHolding(false), testing::ExitedWithCode(0), "");
}

} // namespace
