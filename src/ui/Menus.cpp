/*
 * Shows a popup menu built afresh from its items on each show and turns the user's choice into
 * that item's Click. Items and their menu point at each other, and destroying either side unlinks
 * the other. Track fills a system menu with ids i + 1 and item data i, owner-drawn under a custom
 * style, runs it on the shared toolkit window, and posts the choice back as WM_MENUCHOSEN.
 * ToolkitMessage then clicks the item and answers measuring and drawing from the FShown captions
 * and FDpi that Track set.
 */
#include "ui/Menus.h"

#include "ui/Dpi.h"
#include "ui/MenuHotkeys.h"
#include "ui/MenuPaint.h"
#include "ui/Owners.h"
#include "ui/Styles.h"

#include <algorithm>

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {
}

TMenuItem::~TMenuItem() {
    // Leaving the menu on destruction keeps the menu from holding a dangling pointer.
    if (FMenu)
        FMenu->Remove(this);
}

void TMenuItem::Click() {
    if (OnClick)
        OnClick(this);
}

TPopupMenu::TPopupMenu(TComponent* AOwner, bool autoHotkeys)
    : TComponent(AOwner), FAutoHotkeys(autoHotkeys), FId(TToolkitWindow::Acquire(this)) {
}

TPopupMenu::~TPopupMenu() {
    // Items may outlive the menu; clearing their back pointers keeps their destructors from
    // calling Remove on it.
    for (TMenuItem* item : FItems)
        item->FMenu = nullptr;
    TToolkitWindow::Release(FId);
}

const std::wstring* TPopupMenu::ShownCaption(UINT controlType, ULONG_PTR itemData) const {
    // The item data is an index into FShown; the ODT_MENU check turns away draw messages meant for
    // controls.
    return controlType == ODT_MENU && itemData < FShown.size() ? &FShown[itemData] : nullptr;
}

bool TPopupMenu::ToolkitMessage(UINT msg, WPARAM w, LPARAM l, LRESULT& result) {
    result = TRUE;
    switch (msg) {
    case WM_MENUCHOSEN:
        // The id is one-based; an id outside the current items, as when items were removed between
        // the show and the post, is ignored.
        if (w >= 1 && w <= FItems.size())
            FItems[w - 1]->Click();
        return true;
    case WM_MENUCHAR: {
        // Owner-drawn items keep their captions to themselves: the menu asks for the key.
        const int index = ItemOfAccessKey(FShown, wchar_t(LOWORD(w)));
        result = MAKELRESULT(index, MNC_EXECUTE);
        // A negative index means that no item has the key, and the message is left unhandled.
        return index >= 0;
    }
    case WM_MEASUREITEM: {
        auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(l);
        const std::wstring* caption = ShownCaption(item.CtlType, item.itemData);
        if (caption)
            MenuPaint::Measure(item, *caption, TMenuItem::IsSeparatorCaption(*caption), FDpi);
        return caption != nullptr;
    }
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<DRAWITEMSTRUCT*>(l);
        const std::wstring* caption = ShownCaption(item.CtlType, item.itemData);
        if (caption)
            MenuPaint::Draw(item, *caption, TMenuItem::IsSeparatorCaption(*caption), FDpi);
        return caption != nullptr;
    }
    }
    return false;
}

void TPopupMenu::Add(TMenuItem* item) {
    // An item belongs to one menu at a time; adding it here moves it to the end of this menu.
    if (item->FMenu)
        item->FMenu->Remove(item);
    item->FMenu = this;
    FItems.push_back(item);
}

void TPopupMenu::Remove(TMenuItem* item) {
    std::erase(FItems, item);
    item->FMenu = nullptr;
}

void TPopupMenu::SetPopupComponent(TComponent* component) {
    RemoveFreeNotification(FPopupComponent);
    FPopupComponent = component;
    // The free notification lets Notification clear the pointer when that component is destroyed.
    FreeNotification(component);
}

void TPopupMenu::ClickDefaultItem() {
    // Only the first item marked Default is clicked.
    const auto it = std::find_if(FItems.begin(), FItems.end(),
                                 [](const TMenuItem* item) { return item->Default; });
    if (it != FItems.end())
        (*it)->Click();
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FPopupComponent)
        FPopupComponent = nullptr;
}

std::vector<std::wstring> TPopupMenu::ShownCaptions() const {
    std::vector<std::wstring> captions;
    for (const TMenuItem* item : FItems)
        captions.push_back(item->Caption);
    return FAutoHotkeys ? WithAutoHotkeys(captions) : captions;
}

void TPopupMenu::Popup(int x, int y) {
    Track(x, y, 0, nullptr);
}

// Above the rectangle, or below it where there is no room above, and on its monitor; lined up
// with its left edge, or its right one where the system drops menus to the right.
bool TPopupMenu::PopupBeside(const RECT& anchor) {
    const bool dropRight = GetSystemMetrics(SM_MENUDROPALIGNMENT) != 0;
    // The anchor is passed as the excluded rectangle, so the system keeps the menu off it. Bottom
    // alignment at the anchor's top puts the menu above, and TPM_VERTICAL lets it move below
    // instead.
    TPMPARAMS keepFree{sizeof(TPMPARAMS), anchor};
    const UINT align =
        (dropRight ? TPM_RIGHTALIGN : TPM_LEFTALIGN) | TPM_BOTTOMALIGN | TPM_VERTICAL;
    return Track(dropRight ? anchor.right : anchor.left, anchor.top, align, &keepFree);
}

bool TPopupMenu::Track(int x, int y, UINT align, TPMPARAMS* keepFree) {
    const TOwnedMenu owned(CreatePopupMenu());
    const HMENU menu = owned.get();
    FShown = ShownCaptions();
    // The density of the monitor under the point is kept for the measuring and drawing messages
    // that follow.
    FDpi = MonitorDpi(MonitorFromPoint({x, y}, MONITOR_DEFAULTTONEAREST));
    const bool drawn = TStyleManager::IsCustomStyleActive();
    if (drawn) {
        MENUINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = MIM_BACKGROUND;
        info.hbrBack = TStyleManager::FaceBrush();
        SetMenuInfo(menu, &info);
    }
    for (size_t i = 0; i < FShown.size(); ++i) {
        // Drawn items keep their caption too, for screen readers; the drawing finds it by the
        // position the item carries.
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_DATA | MIIM_STATE;
        info.fType = drawn ? MFT_OWNERDRAW : 0;
        info.fState = FItems[i]->Default ? MFS_DEFAULT : 0;
        if (FItems[i]->IsSeparator()) {
            info.fType |= MFT_SEPARATOR;
        } else {
            info.fMask |= MIIM_STRING;
            info.dwTypeData = FShown[i].data();
        }
        // Ids start at 1 because TrackPopupMenuEx with TPM_RETURNCMD returns 0 when nothing is
        // chosen.
        info.wID = static_cast<UINT>(i + 1);
        info.dwItemData = i;
        InsertMenuItemW(menu, static_cast<UINT>(i), TRUE, &info);
    }
    TToolkitWindow& shared = *TToolkitWindow::Instance();
    const HWND window = shared.Handle();
    // Without the foreground the menu would not close on a click elsewhere.
    SetForegroundWindow(window);
    shared.Tracking = FId;
    const auto chosen = static_cast<WPARAM>(TrackPopupMenuEx(
        menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY | align, x, y, window, keepFree));
    shared.Tracking = 0;
    // Posting a message after the menu ends is the usual companion to the SetForegroundWindow call
    // above, and lets the menu close and reopen normally.
    PostMessageW(window, WM_NULL, 0, 0);
    // The choice is posted rather than clicked here, so OnClick runs after the menu has been
    // destroyed; the lParam carries this menu's id.
    if (chosen)
        PostMessageW(window, WM_MENUCHOSEN, chosen, static_cast<LPARAM>(FId));
    return chosen != 0;
}
