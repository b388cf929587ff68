/*
 * Counts the items that share one kind's window. The first Acquire makes the handler, and the
 * Release that brings the count to zero destroys it.
 */
#include "ui/SharedWindow.h"

UINT_PTR TSharedWindowCore::AcquireIn(TSlot& slot, TSharedWindowCore* (*make)(), void* item,
                                      UINT_PTR& lastId) {
    if (!slot)
        slot.reset(make());
    // Pre-increment, so the first identifier is 1.
    slot->FItems[++lastId] = item;
    ++slot->RefCount;
    return lastId;
}

void TSharedWindowCore::ReleaseIn(TSlot& slot, UINT_PTR id) {
    if (!slot)
        return;
    slot->FItems.erase(id);
    if (slot->RefCount > 0)
        --slot->RefCount;
    if (slot->RefCount == 0)
        slot.reset();
}

void* TSharedWindowCore::FindItem(UINT_PTR id) const {
    const auto it = FItems.find(id);
    return it == FItems.end() ? nullptr : it->second;
}
