/*
 * Keeps the ownership tree and removal notices of components. The destroying delete runs
 * BeforeDestruction first. The destructor then frees owned components newest first and breaks each
 * notice pair from both ends. Last, it leaves its owner's list and tells the owner's tree.
 */
#include "ui/Component.h"

#include <algorithm>
#include <cwctype>

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner) {
    if (FOwner)
        FOwner->FComponents.push_back(this);
}

void TComponent::operator delete(TComponent* component, std::destroying_delete_t) {
    component->BeforeDestruction();
    // The whole object's address, taken while it lives: a component need not be its first base.
    void* const whole = dynamic_cast<void*>(component);
    component->~TComponent();
    ::operator delete(whole);
}

void TComponent::DestroyComponents() {
    // Each delete takes the component out of this list in its destructor, so the loop meets a new
    // last element each time.
    while (!FComponents.empty())
        delete FComponents.back();
}

TComponent::~TComponent() {
    DestroyComponents();
    while (!FFreeNotifies.empty()) {
        TComponent* other = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        // The pair is broken on the other side before it is told, so the other cannot reach this
        // component through it again.
        std::erase(other->FFreeNotifies, this);
        other->Notification(this, opRemove);
    }
    if (FOwner) {
        std::erase(FOwner->FComponents, this);
        FOwner->Notification(this, opRemove);
    }
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
    // By index: a component told of a removal may itself make or free siblings.
    for (size_t i = 0; i < FComponents.size(); ++i)
        FComponents[i]->Notification(AComponent, Operation);
}

void TComponent::FreeNotification(TComponent* component) {
    // Null, self and an existing pair are ignored, so each pair is held once on each side.
    if (!component || component == this ||
        std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component) != FFreeNotifies.end())
        return;
    FFreeNotifies.push_back(component);
    component->FFreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    if (!component)
        return;
    std::erase(FFreeNotifies, component);
    std::erase(component->FFreeNotifies, this);
}

TComponent* TComponent::FindComponent(std::wstring_view name) const {
    const auto sameName = [name](const TComponent* c) {
        // Names compare without regard to case, character by character; the first match in
        // creation order wins.
        return std::equal(c->Name.begin(), c->Name.end(), name.begin(), name.end(),
                          [](wchar_t a, wchar_t b) { return towlower(a) == towlower(b); });
    };
    const auto it = std::find_if(FComponents.begin(), FComponents.end(), sameName);
    return it == FComponents.end() ? nullptr : *it;
}
