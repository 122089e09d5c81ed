#pragma once
// A scene object: a name, an active flag, a transform, children in sibling order and
// owned components. Objects are created through the Engine and destroyed at the end of the
// frame; Ref<GameObject> reads as null afterwards.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Transform.h"

namespace engine {

class Component;
class Engine;

class GameObject : public Object {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& engine() const { return engine_; }

    GameObject* parent() const { return parent_; }
    // Moves this object under `parent` (null: a root of its scene), as the last child.
    void SetParent(GameObject* parent, bool worldPositionStays = false);
    std::size_t childCount() const { return children_.size(); }
    GameObject* GetChild(std::size_t index) const { return children_[index].get(); }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Direct or deeper child with this name (active or not), or null.
    GameObject* FindChild(const std::string& name) const;
    // This object is `ancestor` or lies below it.
    bool IsWithin(const GameObject& ancestor) const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (o == &ancestor) return true;
        return false;
    }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its children depth-first in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (auto* t = child->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // The same into `out` (cleared first), which keeps its capacity for a caller that asks often.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        CollectInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // An enabled component here takes part in layout (a group, fitter, element or text).
    bool HasLayoutPart() const;
    // The walk roles of this object's components together (enabled or not), kept as they
    // come and go, so the canvas walk passes a node with none without looking at them.
    unsigned WalkRolesHere() const { return walkRoles_; }

    // Destroy was asked for; the object goes away at the end of the frame.
    bool IsDestroying() const { return destroying_; }
    bool IsPersistent() const;

private:
    friend class Engine;
    friend class Component;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& child : children_) child->CollectInChildren(out, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component);
    void RefreshWalkRoles();
    // Recomputes activeInHierarchy below a change and fires enable/disable callbacks.
    void PropagateActive(bool parentActive);

    Engine& engine_;
    std::string name_;
    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool layoutMarked_ = false;  // waits in the engine's list of nodes to lay out again
    unsigned walkRoles_ = 0;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

inline Transform& Component::transform() const { return owner_->transform(); }
inline Engine& Component::engine() const { return owner_->engine(); }

}  // namespace engine
