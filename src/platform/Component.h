#pragma once
// Base of every behaviour placed on a scene object. The engine calls, in this order:
// Awake (when the object is first active), OnEnable, Start (before the first Update after
// enabling), Update each frame, FixedUpdate each physics step, OnDisable, OnDestroy.
// OnApplicationQuit and OnApplicationFocus go to every live component.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

using RoutineId = std::uint64_t;
using TimerId = std::uint64_t;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;  // inline, in GameObject.h
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Kept up to date by every change of the flag, the object's activity or a destruction, so
    // the frame's passes ask it at the cost of a field read.
    bool isActiveAndEnabled() const { return live_; }

    // Runs the routine's first step now; later steps advance with the frame.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // First call after `delay` game seconds, then every `interval`, while this component lives.
    TimerId InvokeRepeating(std::function<void()> action, double delay, double interval);
    void CancelInvoke(TimerId id);

    template <class T>
    T* GetComponent() const;

    // Class name for logs; components override it where the name matters.
    virtual std::string TypeName() const { return "Component"; }
    // The layout parts this component plays (bits of ui::LayoutRole); the layout pass skips
    // the other components without a cast.
    virtual unsigned LayoutRoles() const { return 0; }
    // What the canvas walk (drawing, hit testing) looks for in this component (bits of
    // ui::WalkRole), so the walk casts nothing. Fixed for the component's life: its object
    // keeps the union of its components' roles.
    virtual unsigned WalkRoles() const { return 0; }
    // The engine registry (Engine::NewRegistryTag) this kind enrolls in while it is active and
    // enabled, so passes find it without a scene search; negative: none.
    virtual int RegistryTag() const { return -1; }

    // Lifecycle callbacks, public so helpers can forward them; only the engine calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base steps do nothing; once one has run, the frame stops calling it for this component.
    virtual void Update() { baseUpdate_ = true; }
    virtual void FixedUpdate() { baseFixedUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

private:
    friend class GameObject;
    friend class Engine;

    // enabled_, the owner's activeInHierarchy and !destroying_, folded into one flag.
    void RefreshLive();

    static constexpr std::uint32_t kNoPlace = ~std::uint32_t{0};

    GameObject* owner_ = nullptr;
    // Places in the engine's update and physics lists (kNoPlace: not in one), where the
    // engine keeps a copy of live_ that its passes read without touching the component.
    std::uint32_t updatePlace_ = kNoPlace;
    std::uint32_t fixedPlace_ = kNoPlace;
    bool live_ = false;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroying_ = false;
    bool baseUpdate_ = false;
    bool baseFixedUpdate_ = false;
};

}  // namespace engine

#include "platform/GameObject.h"  // completes Component::GetComponent
