#pragma once
#include "ui/Classes.h"

#include <new>
#include <string>
#include <string_view>
#include <vector>

enum TOperation { opInsert, opRemove };

// A component belongs to its owner, which frees it; it can be found by name among its siblings.
// A component that goes tells its owner, whose components all hear of it, and every component
// that asked for its removal notice, so none is left holding it.
// Every delete of a component runs BeforeDestruction first, while the object is still whole,
// then its destructors; a component that ends on the stack (the application) skips that step.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    void operator delete(TComponent* component, std::destroying_delete_t);

    // The twin of AfterConstruction: the last moment every part of the object still lives,
    // before any destructor has run.
    virtual void BeforeDestruction() {}
    // The windowed control this component is, or null: the toolkit asks without type information.
    virtual const class TWinControl* AsWinControl() const { return nullptr; }

    TComponent* Owner() const { return FOwner; }
    const std::vector<TComponent*>& Components() const { return FComponents; }
    TComponent* FindComponent(std::wstring_view name) const;

    // Called once the stored settings of the owner's layout have all been applied.
    virtual void Loaded() {}
    // Hears of a component that goes; the base passes it on to every owned component.
    virtual void Notification(TComponent* AComponent, TOperation Operation);
    // Asks for a removal notice when `component` goes, whoever owns it; either side may go
    // first.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    std::wstring Name;
    std::intptr_t Tag = 0;

protected:
    // Frees the owned components, newest first, so none outlives one it was built on. A
    // control calls it before its own window goes, so that its children end first.
    void DestroyComponents();

private:
    TComponent* FOwner;
    std::vector<TComponent*> FComponents;
    // Both ends of every removal notice asked for, whichever side asked.
    std::vector<TComponent*> FFreeNotifies;
};
