#pragma once
#include "ui/Component.h"
#include "ui/ToolkitWindow.h"

#include <windows.h>

#include <string>
#include <vector>

class TPopupMenu;

// One entry of a popup menu; the caption "-" makes a separator.
class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    std::wstring Caption;
    // The item a double-click on the menu's tray icon chooses; shown in bold.
    bool Default = false;
    TNotifyEvent OnClick;

    static bool IsSeparatorCaption(const std::wstring& caption) { return caption == L"-"; }
    bool IsSeparator() const { return IsSeparatorCaption(Caption); }
    void Click();

private:
    friend class TPopupMenu;
    TPopupMenu* FMenu = nullptr;
};

// A menu that opens at a screen point. Popup returns once the menu has closed; the chosen
// item's OnClick runs after that, from the message loop, so a handler may open the menu again.
// What a tray icon asks of its menu is virtual, so tests of the icon can stand in their own.
class TPopupMenu : public TComponent, private TToolkitWindowUser {
public:
    // With autoHotkeys the menu marks an access key in every caption that has none.
    TPopupMenu(TComponent* AOwner, bool autoHotkeys);
    ~TPopupMenu() override;

    const std::vector<TMenuItem*>& Items() const { return FItems; }
    void Add(TMenuItem* item);
    void Remove(TMenuItem* item);
    // The captions as the menu shows them.
    std::vector<std::wstring> ShownCaptions() const;
    virtual void Popup(int x, int y);
    // Opens beside a rectangle it leaves free (an icon the keyboard asked from); whether an item
    // was chosen.
    bool PopupBeside(const RECT& anchor);

    // Whether a tray icon opens the menu by itself on a right press.
    virtual bool AutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool value) { FAutoPopup = value; }
    // The component that opened the menu last, for handlers that serve several.
    TComponent* PopupComponent() const { return FPopupComponent; }
    virtual void SetPopupComponent(TComponent* component);
    // Clicks the item of lowest index marked as the default one, if any.
    virtual void ClickDefaultItem();
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    bool ToolkitMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    // The caption of the shown item a drawing message is about; null for another control's.
    const std::wstring* ShownCaption(UINT controlType, ULONG_PTR itemData) const;

    // Shows the menu at x, y as the alignment flags say; whether an item was chosen.
    bool Track(int x, int y, UINT align, TPMPARAMS* keepFree);
    bool FAutoPopup = true;
    TComponent* FPopupComponent = nullptr;
    bool FAutoHotkeys;
    std::vector<TMenuItem*> FItems;
    std::vector<std::wstring> FShown; // the captions of the menu being shown
    int FDpi = 96;                    // the density of the monitor it is shown on
    UINT_PTR FId;
};
