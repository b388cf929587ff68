#pragma once
// A hidden window shared by every item of one kind in the process: made for the first item,
// destroyed with the last. Items are known by a counted identifier, never reused within the
// process, so a message that names an item already gone finds nothing.
#include "ui/Classes.h"
#include "ui/UtilWindow.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

// What every kind shares, written once whatever its items are.
class TSharedWindowCore : public TObject {
public:
    HWND Handle() const { return FWindow ? FWindow->Handle() : nullptr; }
    // The live items.
    std::uint32_t RefCount = 0;

protected:
    using TSlot = std::unique_ptr<TSharedWindowCore>;
    // Made by the handler's constructor once the handler is whole: the window's first messages
    // arrive while it is made.
    void OpenWindow(TUtilWindow::TWndMethod method) { FWindow.emplace(std::move(method)); }
    // Makes the handler in slot for the first item; answers the item's identifier.
    static UINT_PTR AcquireIn(TSlot& slot, TSharedWindowCore* (*make)(), void* item,
                              UINT_PTR& lastId);
    // The last item's release destroys the handler and its window.
    static void ReleaseIn(TSlot& slot, UINT_PTR id);
    void* FindItem(UINT_PTR id) const;

    std::map<UINT_PTR, void*> FItems;

private:
    std::optional<TUtilWindow> FWindow;
};

// THandler derives from TSharedWindow<THandler, TItem, TId> and opens the window with its window
// procedure in its constructor; there is one THandler at a time in the process.
template <class THandler, class TItem, class TId> class TSharedWindow : public TSharedWindowCore {
public:
    // The one handler while an item lives, null otherwise.
    static THandler* Instance() { return static_cast<THandler*>(FInstance.get()); }
    static TId Acquire(TItem* item) {
        return static_cast<TId>(AcquireIn(FInstance, Make, item, LastId));
    }
    static void Release(TId id) { ReleaseIn(FInstance, id); }
    // The live item of that identifier; null for one that is gone.
    TItem* Find(TId id) const { return static_cast<TItem*>(FindItem(id)); }
    template <class TAction> void ForEachItem(TAction action) const {
        for (const auto& [id, item] : FItems)
            action(static_cast<TItem*>(item));
    }

private:
    static TSharedWindowCore* Make() { return new THandler; }
    // At program end whatever a forgotten item kept is freed.
    static inline TSlot FInstance;
    static inline UINT_PTR LastId = 0;
};
