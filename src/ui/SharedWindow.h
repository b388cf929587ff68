#pragma once
// A hidden window shared by every item of one kind in the process: made for the first item,
// destroyed with the last. Items are known by a counted identifier, never reused within the
// process, so a message that names an item already gone finds nothing.
#include "ui/Classes.h"
#include "ui/UtilWindow.h"

#include <cstdint>
#include <map>
#include <memory>

// THandler derives from TSharedWindow<THandler, TItem, TId> and hands its window procedure to
// the constructor; there is one THandler at a time in the process.
template <class THandler, class TItem, class TId> class TSharedWindow : public TObject {
public:
    // The one handler while an item lives, null otherwise.
    static THandler* Instance() { return FInstance.get(); }
    // Makes the handler for the first item; answers the item's identifier.
    static TId Acquire(TItem* item) {
        if (!FInstance)
            FInstance = std::make_unique<THandler>();
        return FInstance->Add(item);
    }
    // The last item's release destroys the handler and its window.
    static void Release(TId id) {
        if (!FInstance)
            return;
        FInstance->Remove(id);
        if (FInstance->RefCount == 0)
            FInstance.reset();
    }

    TId Add(TItem* item) {
        FItems[++LastId] = item;
        ++RefCount;
        return LastId;
    }
    // The count never goes below 0.
    void Remove(TId id) {
        FItems.erase(id);
        if (RefCount > 0)
            --RefCount;
    }
    // The live item of that identifier; null for one that is gone.
    TItem* Find(TId id) const {
        const auto it = FItems.find(id);
        return it == FItems.end() ? nullptr : it->second;
    }
    const std::map<TId, TItem*>& Items() const { return FItems; }
    HWND Handle() const { return FWindow.Handle(); }

    std::uint32_t RefCount = 0;

protected:
    explicit TSharedWindow(TUtilWindow::TWndMethod method) : FWindow(std::move(method)) {}

private:
    // At program end whatever a forgotten item kept is freed.
    static inline std::unique_ptr<THandler> FInstance;
    static inline TId LastId = 0;
    std::map<TId, TItem*> FItems;
    TUtilWindow FWindow;
};
