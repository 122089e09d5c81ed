/*
 * Keeps a tree of owned objects consistent while they are switched on or off, moved, reordered and
 * given components. A node's owning pointer sits either in its parent's child list or in one of
 * the engine's root lists, so a move carries the pointer between lists. The cached
 * activeInHierarchy_ combines the node's own flag with its parent's, and PropagateActive pushes a
 * change down the tree through the engine's activation calls.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/Engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {}

// Children go first, then components, newest first (the reverse of construction).
GameObject::~GameObject() {
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (transform_.IsRect()) engine_.MarkLayoutDirty(*this);
    PropagateActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::PropagateActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // An unchanged result ends the walk here: switching on a child of an inactive parent stores
    // activeSelf_ but runs no callbacks.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Every component is refreshed before the first callback runs, so no callback sees a sibling
    // still waiting for its refresh.
    for (const auto& c : components_) c->RefreshLive();
    // Index loops: callbacks may add components or children; those are handled on their own.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (now) engine_.Activate(*components_[i]);
        else {
            engine_.Deactivate(*components_[i]);
            engine_.StopRoutinesOf(*components_[i]);  // routines end with their object's activity
        }
        // The nested call has already handled the components and children for the newer state, so
        // going on would apply a stale one.
        if (activeInHierarchy_ != now) return;  // a callback toggled us back
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->PropagateActive(activeInHierarchy_);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // no cycles
    Vec3 world = transform_.position();
    float worldRotation = transform_.rotation();
    // Must be read before the detach, while the path up to the root and the root's list entry
    // still exist.
    bool persistent = IsPersistent();
    if (parent_ && transform_.IsRect()) engine_.MarkLayoutDirty(*parent_);
    // Holds ownership between the two lists; the object would be destroyed if this were dropped.
    auto self = engine_.DetachFromOwner(this);
    engine_.HierarchyChanged();
    parent_ = parent;
    if (parent) parent->children_.push_back(std::move(self));
    else engine_.AdoptRoot(std::move(self), persistent);
    transform_.ParentChanged();
    if (worldPositionStays) {
        transform_.SetPosition(world);
        transform_.SetRotation(worldRotation);
    }
    PropagateActive(parent ? parent->activeInHierarchy_ : true);
}

std::size_t GameObject::GetSiblingIndex() const {
    auto& list = engine_.OwnerList(const_cast<GameObject*>(this));
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
    auto& list = engine_.OwnerList(this);
    std::size_t from = GetSiblingIndex();
    // The index is the final place, counted after removal: in A B C D, moving A to 2 gives B C A
    // D. An index of 9 becomes 3.
    index = std::min(index, list.size() - 1);
    if (from == index) return;
    auto self = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    engine_.HierarchyChanged();
    if (parent_ && transform_.IsRect()) engine_.MarkLayoutDirty(*parent_);
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(engine_.OwnerList(this).size() - 1); }

GameObject* GameObject::FindChild(const std::string& name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) return child.get();
        // Depth first: a match deep under the first child wins over a direct child further along.
        if (auto* found = child->FindChild(name)) return found;
    }
    return nullptr;
}

bool GameObject::HasLayoutPart() const {
    for (const auto& c : components_)
        if (c->LayoutRoles() != 0 && c->enabled()) return true;
    return false;
}

bool GameObject::IsPersistent() const {
    const GameObject* root = this;
    while (root->parent_) root = root->parent_;
    for (const auto& r : engine_.persistentRoots_)
        if (r.get() == root) return true;
    return false;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    c.RefreshLive();
    components_.push_back(std::move(component));
    walkRoles_ |= c.WalkRoles();
    engine_.OnComponentAttached(c);
}

void GameObject::RefreshWalkRoles() {
    // Attach can just OR new bits in, but a departed component's bits may be shared with others,
    // so the mask is rebuilt from zero.
    walkRoles_ = 0;
    for (const auto& c : components_) walkRoles_ |= c->WalkRoles();
}

}  // namespace engine
