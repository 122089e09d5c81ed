/*
 * Runs the scene: it owns the object trees, calls the components' lifecycle callbacks, and
 * advances physics, routines and timers by one frame per Step. Activate and Deactivate bring
 * components in and out of play and keep the registries in line with that. The update lists hold
 * handles, so a destroyed component leaves an empty entry behind until CompactBehaviours sweeps it
 * at the end of Step, which keeps list places steady while the passes run. Destroy and LoadScene
 * only queue their work for the end of Step, while DestroyImmediate and LoadSceneNow act at once.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/Promise.h"

namespace engine {
namespace {

Engine* g_current = nullptr;
int g_registryTags = 0;
std::uint64_t g_versions = 0;  // shared by every engine: a version names one state of one engine

// A failing callback is logged and the frame goes on. Inlined into the passes' loops: it
// costs nothing until something throws.
template <class F>
[[gnu::always_inline]] inline void Guarded(const Component& c, const char* callback, F&& f) {
    try {
        f();
    } catch (...) {
        log::Error("Exception in " + c.TypeName() + "." + callback + " on '" + c.gameObject().name() +
                   "': " + ErrorText(std::current_exception()));
    }
}

// Keeps what follows the last slash or backslash, so "Levels/Map" and "Map" name the same scene. A
// file extension would stay part of the name.
std::string SceneNameOf(const std::string& nameOrPath) {
    auto slash = nameOrPath.find_last_of("/\\");
    return slash == std::string::npos ? nameOrPath : nameOrPath.substr(slash + 1);
}

}  // namespace

double RoutineClockNow() { return g_current ? g_current->Time().time : 0.0; }

void DestroyRoutineFrame(RoutineHandle handle) noexcept { handle.destroy(); }

// One started routine with the routines it awaits. `running` is true while a frame of the stack is
// executing; such a frame must not be destroyed, so whoever stops the routine then only sets
// `stopped` and AdvanceRoutine frees the frames.
struct Engine::RoutineSlot {
    RoutineId id = 0;
    Ref<Component> owner;
    std::vector<RoutineHandle> stack;  // innermost nested routine last
    std::uint64_t frameStamp = 0;      // frame / physics step when the current wait began
    std::uint64_t stepStamp = 0;
    bool running = false;
    bool stopped = false;

    // Frees the innermost frame first, so a nested routine goes before the one that awaited it.
    void DestroyFrames() {
        while (!stack.empty()) {
            DestroyRoutineFrame(stack.back());
            stack.pop_back();
        }
    }
};

struct Engine::Timer {
    TimerId id = 0;
    Ref<Component> owner;
    std::function<void()> action;
    double next = 0;
    double interval = 0;
    bool cancelled = false;
};

// The first engine becomes the current one; another made while it lives does not take its place.
Engine::Engine() : hierarchyVersion_(++g_versions) {
    if (!g_current) g_current = this;
}

Engine::~Engine() {
    // Set first, so that the destructions below no longer collect layout marks.
    tearingDown_ = true;
    while (!sceneRoots_.empty()) DestroyNow(sceneRoots_.back().get());
    while (!persistentRoots_.empty()) DestroyNow(persistentRoots_.back().get());
    // Frames still suspended are freed by hand, because the slot holds plain handles. g_current is
    // cleared last, so destruction callbacks can still reach the current engine.
    for (auto& slot : routines_)
        if (slot) slot->DestroyFrames();
    routines_.clear();
    spareRoutines_.clear();
    timers_.clear();
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

// --- objects ---------------------------------------------------------------------------

GameObject* Engine::NewObject(std::string name, GameObject* parent, bool rect) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    ++objectsCreated_;
    GameObject* raw = object.get();
    if (parent) {
        // The child takes over its parent's activity at once, so components attached to it next
        // are activated or held back correctly.
        raw->parent_ = parent;
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(object));
    } else {
        sceneRoots_.push_back(std::move(object));
    }
    if (rect) raw->transform().MakeRect();
    // Remembered for the outermost Instantiate, which activates the components when the whole
    // construction is done.
    if (Constructing()) constructed_.push_back(raw);
    return raw;
}

GameObject* Engine::CreateObject(std::string name, GameObject* parent) { return NewObject(std::move(name), parent, false); }
GameObject* Engine::CreateUIObject(std::string name, GameObject* parent) { return NewObject(std::move(name), parent, true); }

// Builds a template with callbacks held back until everything in it exists, so an Awake can rely
// on its siblings and children. The depth counts nested calls: a template that instantiates
// another goes from 1 to 2 and back to 1, and only the return to 0 activates.
GameObject* Engine::Instantiate(const Template& tmpl, GameObject* parent) {
    if (!tmpl) return nullptr;
    ++constructionDepth_;
    GameObject* root = nullptr;
    try {
        root = tmpl(*this, parent);
    } catch (...) {
        --constructionDepth_;
        throw;
    }
    if (--constructionDepth_ == 0) {
        // The list is moved to local handles before any callback, since an Awake may instantiate
        // again and use constructed_, or destroy one of the objects still waiting.
        std::vector<Ref<GameObject>> made(constructed_.begin(), constructed_.end());
        constructed_.clear();
        // Objects wake in the order they were made. The component count is read again each round
        // because an Awake may attach more.
        for (auto& ref : made)
            if (GameObject* o = ref.get(); o && o->activeInHierarchy())
                for (std::size_t i = 0; i < o->components_.size(); ++i) Activate(*o->components_[i]);
    }
    return root;
}

// Activates an object before its children. Both loops go by index, as callbacks may append
// components or children and so move the vectors' storage.
void Engine::ActivateTree(GameObject& object) {
    if (!object.activeInHierarchy()) return;
    for (std::size_t i = 0; i < object.components_.size(); ++i) Activate(*object.components_[i]);
    for (std::size_t i = 0; i < object.children_.size(); ++i) ActivateTree(*object.children_[i]);
}

// Components attached during construction wait for Instantiate, and those on an inactive object
// wait until it is activated.
void Engine::OnComponentAttached(Component& component) {
    if (Constructing() || !component.owner_->activeInHierarchy()) return;
    Activate(component);
}

// Runs Awake once in a component's life, even if it is disabled, and OnEnable once for each time
// it becomes enabled and active. Calling it again in the same state does nothing.
void Engine::Activate(Component& c) {
    if (c.destroying_ || !c.owner_->activeInHierarchy()) return;
    if (!c.awoken_) {
        // Set before the callback, so an Awake that enables its own component comes back here
        // without being run twice.
        c.awoken_ = true;
        behaviours_.emplace_back(&c);
        // The place is the list's size before the append, so the handle and its live flag share
        // one index. An append to one without the other would shift the flags of later components.
        c.updatePlace_ = static_cast<std::uint32_t>(updaters_.size());
        updaters_.emplace_back(&c);
        updatersLive_.PushBack(c.live_);
        c.fixedPlace_ = static_cast<std::uint32_t>(fixedUpdaters_.size());
        fixedUpdaters_.emplace_back(&c);
        fixedUpdatersLive_.PushBack(c.live_);
        Guarded(c, "Awake", [&] { c.Awake(); });
    }
    // The state is checked afresh, because Awake may have disabled the component, deactivated its
    // object, destroyed it or already brought it through OnEnable.
    if (c.enabled_ && !c.enabledCalled_ && c.owner_->activeInHierarchy() && !c.destroying_) {
        c.enabledCalled_ = true;
        // Enrolled before OnEnable, so the callback already finds its component in the registry.
        Enroll(c);
        if (c.LayoutRoles() != 0) MarkLayoutDirty(*c.owner_);
        Guarded(c, "OnEnable", [&] { c.OnEnable(); });
        // A component that was switched off and on before its first Start is queued twice;
        // RunStarts skips the second entry by started_.
        if (!c.started_) pendingStarts_.emplace_back(&c);
    }
}

// Copies the live flag into the lists the component has a place in. It has none before Awake, nor
// after a sweep dropped it for using the base step.
void Engine::LiveChanged(const Component& c) {
    if (c.updatePlace_ != Component::kNoPlace) updatersLive_.Set(c.updatePlace_, c.live_);
    if (c.fixedPlace_ != Component::kNoPlace) fixedUpdatersLive_.Set(c.fixedPlace_, c.live_);
}

// Pairs OnDisable with an earlier OnEnable: without one, or on a second call, it returns at once.
// Teardown can therefore call it whatever state the component is in.
void Engine::Deactivate(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    Withdraw(c);
    if (c.LayoutRoles() != 0) MarkLayoutDirty(*c.owner_);
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

// --- registries ------------------------------------------------------------------------

int Engine::NewRegistryTag() { return g_registryTags++; }

// The tag is the index into registries_, which grows on demand: tag 3 with one registry present
// resizes the list to 4. A new version tells holders of the old one that the members changed.
void Engine::Enroll(Component& c) {
    const int tag = c.RegistryTag();
    if (tag < 0) return;
    if (static_cast<std::size_t>(tag) >= registries_.size()) registries_.resize(static_cast<std::size_t>(tag) + 1);
    Registry& r = registries_[static_cast<std::size_t>(tag)];
    r.members.push_back(&c);
    r.version = ++g_versions;
}

void Engine::Withdraw(Component& c) {
    const int tag = c.RegistryTag();
    if (tag < 0 || static_cast<std::size_t>(tag) >= registries_.size()) return;
    Registry& r = registries_[static_cast<std::size_t>(tag)];
    // Erasing keeps the remaining members in their order of enrolment.
    r.members.erase(std::remove(r.members.begin(), r.members.end(), &c), r.members.end());
    r.version = ++g_versions;
}

const std::vector<Component*>& Engine::NoneEnrolled() {
    static const std::vector<Component*> none;
    return none;
}

void Engine::HierarchyChanged() { hierarchyVersion_ = ++g_versions; }

// --- layout on demand ----------------------------------------------------------------------

void Engine::MarkLayoutDirty(GameObject& object) {
    // The flag on the object keeps it in the list once, however often it is marked between two
    // takes.
    if (object.layoutMarked_ || tearingDown_) return;
    object.layoutMarked_ = true;
    layoutMarks_.emplace_back(&object);
}

// Hands over the marked objects and leaves the caller's emptied vector in their place, so the
// storage of both is reused. Clearing the flags lets an object be marked again while the caller
// works through the list; handles of destroyed objects read null.
void Engine::TakeLayoutMarks(std::vector<Ref<GameObject>>& into) {
    into.clear();
    into.swap(layoutMarks_);
    for (const Ref<GameObject>& ref : into)
        if (GameObject* o = ref.get()) o->layoutMarked_ = false;
}

// The object is flagged now but lives until the queue is flushed, so a second request is ignored
// and the rest of the frame can still use it.
void Engine::Destroy(GameObject* object) {
    if (!object || object->destroying_) return;
    object->destroying_ = true;
    destroyQueue_.emplace_back(object);
}

// The component's own flag stays clear until DestroyComponentNow, so it keeps running for the rest
// of the frame. A repeated request queues a second handle, which reads null once the first has
// been served.
void Engine::Destroy(Component* component) {
    if (!component || component->destroying_) return;
    componentDestroyQueue_.emplace_back(component);
}

void Engine::DestroyImmediate(GameObject* object) {
    if (object) DestroyNow(object);
}

// Runs the farewell callbacks for a whole tree without freeing any of it: OnDisable, then
// OnDestroy, for an object's components before those of its children. All of them can thus still
// reach each other during the callbacks.
void Engine::TearDownTree(GameObject& object) {
    object.destroying_ = true;
    for (auto& c : object.components_) {
        Component& comp = *c;
        // Already torn down, for example by a callback that destroyed this object again; its
        // callbacks must not repeat.
        if (comp.destroying_) continue;
        Deactivate(comp);
        comp.destroying_ = true;
        comp.RefreshLive();
        StopRoutinesOf(comp);
        // A component that never had its Awake gets no OnDestroy either.
        if (comp.awoken_) Guarded(comp, "OnDestroy", [&] { comp.OnDestroy(); });
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) TearDownTree(*object.children_[i]);
}

// Tears the tree down, unlinks it from its owner's list and only then frees it, so the destructors
// run when the list no longer holds the object.
void Engine::DestroyNow(GameObject* object) {
    destroyedSinceCompaction_ = true;
    // The handle shows after the callbacks whether the object still exists; the raw pointer could
    // not.
    Ref<GameObject> ref(object);
    // Siblings may have to close the gap a UI object leaves, so the parent is marked while the
    // link to it is still there.
    if (object->parent_ && object->transform().IsRect()) MarkLayoutDirty(*object->parent_);
    TearDownTree(*object);
    if (!ref) return;  // a callback already took it away
    auto owned = DetachFromOwner(object);
    owned.reset();
}

void Engine::DestroyComponentNow(Component* component) {
    destroyedSinceCompaction_ = true;
    GameObject& owner = *component->owner_;
    Deactivate(*component);
    component->destroying_ = true;
    component->RefreshLive();
    StopRoutinesOf(*component);
    if (component->awoken_) Guarded(*component, "OnDestroy", [&] { component->OnDestroy(); });
    auto& list = owner.components_;
    // Searched only after the callbacks, which may have changed the list and so any position found
    // earlier.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; });
    if (it != list.end()) list.erase(it);
    // The object keeps the union of its components' walk roles, which may have shrunk.
    owner.RefreshWalkRoles();
}

// Finds the list that holds the object's unique_ptr. A root not among the persistent ones is taken
// to be a scene root; DetachFromOwner returns null if it is not there either.
std::vector<std::unique_ptr<GameObject>>& Engine::OwnerList(GameObject* object) {
    if (object->parent_) return object->parent_->children_;
    for (auto& r : persistentRoots_)
        if (r.get() == object) return persistentRoots_;
    return sceneRoots_;
}

std::unique_ptr<GameObject> Engine::DetachFromOwner(GameObject* object) {
    auto& list = OwnerList(object);
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& o) { return o.get() == object; });
    if (it == list.end()) return nullptr;
    auto owned = std::move(*it);
    list.erase(it);
    object->parent_ = nullptr;
    return owned;
}

void Engine::AdoptRoot(std::unique_ptr<GameObject> object, bool persistent) {
    (persistent ? persistentRoots_ : sceneRoots_).push_back(std::move(object));
}

// Only roots can persist, so a child takes its whole tree along. The tree moves from one list to
// the other without any callback.
void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    while (object->parent_) object = object->parent_;
    if (object->IsPersistent()) return;
    auto owned = DetachFromOwner(object);
    if (owned) persistentRoots_.push_back(std::move(owned));
    HierarchyChanged();
}

namespace {
// Searches depth first, an object before its children and a whole branch before the next sibling.
// Without includeInactive, an inactive object hides everything below it.
GameObject* FindIn(const std::vector<std::unique_ptr<GameObject>>& list, const std::string& name, bool includeInactive) {
    for (const auto& o : list) {
        if (!includeInactive && !o->activeInHierarchy()) continue;
        if (o->name() == name) return o.get();
        if (GameObject* found = FindIn(o->children(), name, includeInactive)) return found;
    }
    return nullptr;
}
void VisitIn(const std::vector<std::unique_ptr<GameObject>>& list, const std::function<void(GameObject&)>& visit,
             bool includeInactive) {
    // By index with the size read each round, so that the visitor may append objects to the list
    // being walked.
    for (std::size_t i = 0; i < list.size(); ++i) {
        GameObject& o = *list[i];
        if (!includeInactive && !o.activeInHierarchy()) continue;
        visit(o);
        VisitIn(o.children(), visit, includeInactive);
    }
}
}  // namespace

// Scene objects win over persistent ones of the same name.
GameObject* Engine::Find(const std::string& name) const {
    if (GameObject* o = FindIn(sceneRoots_, name, false)) return o;
    return FindIn(persistentRoots_, name, false);
}

GameObject* Engine::FindIncludingInactive(const std::string& name) const {
    if (GameObject* o = FindIn(sceneRoots_, name, true)) return o;
    return FindIn(persistentRoots_, name, true);
}

void Engine::ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive) const {
    VisitIn(sceneRoots_, visit, includeInactive);
    VisitIn(persistentRoots_, visit, includeInactive);
}

std::vector<GameObject*> Engine::Roots() const {
    std::vector<GameObject*> out;
    for (const auto& r : sceneRoots_) out.push_back(r.get());
    for (const auto& r : persistentRoots_) out.push_back(r.get());
    return out;
}

// --- scenes ----------------------------------------------------------------------------

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { scenes_[name] = std::move(builder); }

bool Engine::HasScene(const std::string& nameOrPath) const { return scenes_.count(SceneNameOf(nameOrPath)) > 0; }

// An unknown name throws here, at the call, while the load itself waits for the end of Step. A
// second request before then replaces the first.
void Engine::LoadScene(const std::string& nameOrPath) {
    std::string name = SceneNameOf(nameOrPath);
    if (!scenes_.count(name)) throw std::invalid_argument("Scene '" + nameOrPath + "' is not registered");
    pendingScene_ = name;
}

void Engine::LoadSceneNow(const std::string& nameOrPath) {
    std::string name = SceneNameOf(nameOrPath);
    auto it = scenes_.find(name);
    // Checked before anything is destroyed, so a wrong name leaves the running scene as it was.
    // Persistent roots are not touched by the load.
    if (it == scenes_.end()) throw std::invalid_argument("Scene '" + nameOrPath + "' is not registered");
    while (!sceneRoots_.empty()) DestroyNow(sceneRoots_.back().get());
    activeScene_ = name;
    // A copy, since the callbacks of the new scene may register scenes and replace this very
    // builder.
    SceneBuilder builder = it->second;
    // Building inside Instantiate holds every Awake back until the builder has returned, so the
    // objects can find each other whatever order they were made in.
    Instantiate([&](Engine& e, GameObject*) -> GameObject* {
        builder(e);
        return nullptr;
    });
    // Listeners may add or remove listeners while they are called. One removed during this loop is
    // still called if its turn had not come.
    auto listeners = sceneLoadedListeners_;
    for (auto& [id, listener] : listeners) {
        try {
            listener(name);
        } catch (...) {
            log::Error("Scene-loaded listener failed: " + ErrorText(std::current_exception()));
        }
    }
}

int Engine::AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
    int id = nextListenerId_++;
    sceneLoadedListeners_[id] = std::move(listener);
    return id;
}

void Engine::RemoveSceneLoadedListener(int id) { sceneLoadedListeners_.erase(id); }

void Engine::RunPendingSceneLoad() {
    if (pendingScene_.empty()) return;
    std::string name = std::move(pendingScene_);
    // Emptied before the load, because a moved-from string has no defined content and because an
    // Awake in the new scene may ask for yet another scene.
    pendingScene_.clear();
    LoadSceneNow(name);
}

// --- the frame -------------------------------------------------------------------------

void Engine::RemoveSystem(EngineSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

// Runs one frame; the order of the calls is what callbacks rely on. Physics comes before Start, so
// a component enabled this frame gets its first FixedUpdate in a later frame. Destruction and
// scene loading follow rendering, and compaction comes last to clear what both left behind.
void Engine::Step(double deltaSeconds) {
    // A negative delta counts as 0 and a long stall is cut: if the maximum were 0.1, a frame of 3
    // seconds would move game time by 0.1.
    double dt = std::clamp(deltaSeconds, 0.0, time_.maximumDeltaTime);
    time_.deltaTime = dt;
    time_.time += dt;
    ++time_.frameCount;

    RunMainThreadTasks();
    // Systems may be added or removed while they run; they run from a copy of the list.
    systemsRunning_ = systems_;
    for (auto* s : systemsRunning_) s->ProcessInput(*this);
    RunPhysicsSteps();
    RunStarts();
    RunUpdates();
    RunTimers();
    ResumeRoutines(WaitKind::NextFrame);
    systemsRunning_ = systems_;
    for (auto* s : systemsRunning_) s->Render(*this);
    ResumeRoutines(WaitKind::EndOfFrame);
    FlushDestroyQueue();
    RunPendingSceneLoad();
    CompactBehaviours();
}

// Runs as many fixed steps as the collected time pays for and carries the rest over. With a step
// of 0.02, a frame of 0.05 runs two steps and leaves 0.01 for the next frame.
void Engine::RunPhysicsSteps() {
    const double step = time_.fixedDeltaTime;
    physicsAccumulator_ += time_.deltaTime;
    double frameDelta = time_.deltaTime;
    int steps = 0;
    // The tiny tolerance keeps rounding in the sum from delaying a step that is due.
    while (physicsAccumulator_ + 1e-9 >= step && steps < kMaxPhysicsSteps) {
        physicsAccumulator_ -= step;
        ++steps;
        ++physicsStepIndex_;
        time_.inFixedStep = true;
        // Callbacks in the step read the fixed step as deltaTime; the frame's own value is put
        // back afterwards.
        time_.deltaTime = step;
        // The count is taken once, so components that join during the step wait for the next one.
        const std::size_t n = fixedUpdaters_.size();
        for (std::size_t i = fixedUpdatersLive_.Next(0, n); i < n; i = fixedUpdatersLive_.Next(i + 1, n)) {
            Component* c = fixedUpdaters_[i].get();
            if (!c || c->baseFixedUpdate_ || !c->started_) continue;
            Guarded(*c, "FixedUpdate", [&] { c->FixedUpdate(); });
            // The base FixedUpdate has just marked the component as having no step of its own, so
            // the lists need a sweep.
            if (Component* after = fixedUpdaters_[i].get(); after && after->baseFixedUpdate_) updatersLeft_ = true;
        }
        ResumeRoutines(WaitKind::FixedStep);
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }
    // At the step limit the backlog is cut to one step at most, otherwise a slow frame would make
    // the following ones slow too.
    if (steps == kMaxPhysicsSteps) physicsAccumulator_ = std::min(physicsAccumulator_, step);
}

// The due lists are swapped with members that keep their capacity, so a frame that starts or
// destroys something allocates nothing for the bookkeeping.
void Engine::RunStarts() {
    std::vector<Ref<Component>>& due = startsDue_;
    // Components enabled by a Start land in the now empty pendingStarts_ and start in the next
    // frame.
    due.swap(pendingStarts_);
    for (auto& ref : due) {
        Component* c = ref.get();
        // A component switched off before its Start is dropped here; Activate queues it again when
        // it is enabled.
        if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
        // Set before the call, so a Start that throws is not tried again.
        c->started_ = true;
        Guarded(*c, "Start", [&] { c->Start(); });
    }
    due.clear();
}

void Engine::RunUpdates() {
    // Components awoken by an Update are appended beyond n and left out of this pass. Entries are
    // not removed until CompactBehaviours, so the index stays valid.
    const std::size_t n = updaters_.size();
    for (std::size_t i = updatersLive_.Next(0, n); i < n; i = updatersLive_.Next(i + 1, n)) {
        Component* c = updaters_[i].get();
        if (!c || c->baseUpdate_ || !c->started_) continue;
        Guarded(*c, "Update", [&] { c->Update(); });
        // Read again through the handle: the Update may have destroyed its own object at once.
        if (Component* after = updaters_[i].get(); after && after->baseUpdate_) updatersLeft_ = true;
    }
}

// Keeps the entries still alive and without the base step, in order, with their flags; each
// kept component learns its new place, one that leaves forgets its place.
void Engine::SweepUpdaters(std::vector<Ref<Component>>& list, LiveBits& live, bool Component::*base,
                           std::uint32_t Component::*place) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].get();
        if (!c) continue;
        if (c->*base) {
            c->*place = Component::kNoPlace;
            continue;
        }
        // With a dead entry between two good ones, the third moves from place 2 to place 1. Since
        // kept never exceeds i, no handle or flag is overwritten before it is read.
        c->*place = static_cast<std::uint32_t>(kept);
        list[kept] = list[i];
        live.Set(kept, live.Test(i));
        ++kept;
    }
    list.resize(kept);
    live.Truncate(kept);
}

// Each list is swept only when something in it can have gone: a destruction, a component
// found to have the base step, a routine that ended or a timer cancelled.
void Engine::CompactBehaviours() {
    if (destroyedSinceCompaction_ || updatersLeft_) {
        if (destroyedSinceCompaction_) std::erase_if(behaviours_, [](const Ref<Component>& r) { return !r; });
        SweepUpdaters(updaters_, updatersLive_, &Component::baseUpdate_, &Component::updatePlace_);
        SweepUpdaters(fixedUpdaters_, fixedUpdatersLive_, &Component::baseFixedUpdate_, &Component::fixedPlace_);
        updatersLeft_ = false;
    }
    if (routinesEnded_ || destroyedSinceCompaction_) {
        // Ended slots are kept with their stacks' storage for the next routines.
        std::size_t kept = 0;
        for (auto& slot : routines_) {
            // A stopped slot that is still running stays, because AdvanceRoutine is using it
            // further up the call stack.
            if (slot && !(slot->stopped && !slot->running)) routines_[kept++] = std::move(slot);
            else if (slot) spareRoutines_.push_back(std::move(slot));
        }
        routines_.resize(kept);
        routinesEnded_ = false;
    }
    if (timersEnded_ || destroyedSinceCompaction_) {
        timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                     [](const auto& t) { return t->cancelled || !t->owner; }),
                      timers_.end());
        timersEnded_ = false;
    }
    // Cleared last, as the three blocks above all test it.
    destroyedSinceCompaction_ = false;
}

void Engine::ForEachLiveComponent(const std::function<void(Component&)>& visit) {
    // Walks a copy, since callbacks may awaken or destroy components. Disabled components are
    // visited too, once their Awake has run.
    std::vector<Ref<Component>> snapshot = behaviours_;
    for (auto& ref : snapshot)
        if (Component* c = ref.get(); c && !c->destroying_) visit(*c);
}

void Engine::NotifyQuit() {
    if (quitNotified_) return;
    quitNotified_ = true;
    ForEachLiveComponent([](Component& c) { Guarded(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
}

void Engine::NotifyFocus(bool focused) {
    ForEachLiveComponent([focused](Component& c) {
        Guarded(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(focused); });
    });
}

void Engine::FlushDestroyQueue() {
    // Destruction callbacks may destroy more; keep going until nothing is left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Ref<Component>>& components = componentsDue_;
        // The swap lets callbacks queue more destructions without touching the list being walked;
        // the outer loop picks those up.
        components.swap(componentDestroyQueue_);
        for (auto& ref : components)
            if (Component* c = ref.get()) DestroyComponentNow(c);
        components.clear();
        std::vector<Ref<GameObject>>& objects = objectsDue_;
        objects.swap(destroyQueue_);
        for (auto& ref : objects)
            if (GameObject* o = ref.get()) DestroyNow(o);
        objects.clear();
    }
}

// --- routines --------------------------------------------------------------------------

RoutineId Engine::StartRoutine(Component& owner, Routine routine) {
    // Id 0 means nothing was started. The routine object still owns its frame here and was not
    // released to a slot.
    if (!routine || owner.destroying_) return 0;
    std::unique_ptr<RoutineSlot> slot;
    if (spareRoutines_.empty()) {
        slot = std::make_unique<RoutineSlot>();
        // Every slot there is may end in one frame and join the spares: their room is made now,
        // while a slot is made anyway, so keeping them allocates nothing later.
        spareRoutines_.reserve(routines_.size() + 1);
    } else {
        slot = std::move(spareRoutines_.back());
        spareRoutines_.pop_back();
        slot->DestroyFrames();
        slot->frameStamp = slot->stepStamp = 0;
        slot->running = slot->stopped = false;
    }
    slot->id = nextRoutineId_++;
    slot->owner = &owner;
    slot->stack.push_back(routine.Release());
    RoutineId id = slot->id;
    RoutineSlot* raw = slot.get();
    // Listed before its first step, so that step can already stop it through its owner. The raw
    // pointer stays good if the step starts more routines, because only the list of pointers
    // moves.
    routines_.push_back(std::move(slot));
    // A routine may finish within its first step; the caller still gets its id, and stopping it
    // later does nothing.
    if (!AdvanceRoutine(*raw)) {
        raw->stopped = true;
        routinesEnded_ = true;
    }
    return id;
}

// Runs the innermost routine until it has to wait, and returns false once the whole stack has
// ended. If A awaits B, B is pushed and starts at once; when B ends it is popped and A goes on in
// the same call.
bool Engine::AdvanceRoutine(RoutineSlot& slot) {
    slot.running = true;
    while (!slot.stack.empty() && !slot.stopped) {
        RoutineHandle h = slot.stack.back();
        h.promise().wait = {};
        h.resume();
        // Stopped from inside its own step: the frames were left alone then and are freed below,
        // now that none is executing.
        if (slot.stopped) break;
        if (auto error = h.promise().error) {
            if (slot.stack.size() > 1) {  // hand the failure to the routine that awaited this one
                DestroyRoutineFrame(h);
                slot.stack.pop_back();
                slot.stack.back().promise().nestedError = error;
                continue;
            }
            // No awaiting routine is left to take the error, so it is logged and the routine ends.
            log::Error("Routine failed: " + ErrorText(error));
            slot.stopped = true;
            routinesEnded_ = true;
            break;
        }
        if (h.done()) {
            DestroyRoutineFrame(h);
            slot.stack.pop_back();
            continue;  // the parent goes on at once
        }
        RoutineWait& wait = h.promise().wait;
        if (wait.kind == WaitKind::Nested) {
            // The handle is taken out of the wait, so that from here on the stack alone frees the
            // child.
            slot.stack.push_back(std::exchange(wait.child, {}));
            continue;
        }
        // The stamps record when the wait began, so ResumeRoutines can tell a later frame or
        // physics step from this one.
        slot.frameStamp = time_.frameCount;
        slot.stepStamp = physicsStepIndex_;
        slot.running = false;
        return true;
    }
    slot.running = false;
    slot.stopped = true;
    routinesEnded_ = true;
    slot.DestroyFrames();
    return false;
}

// Advances the routines whose wait ends in this phase. Those started meanwhile lie beyond n and
// are left out. Only a destroyed owner ends a routine here; a disabled one does not pause it.
void Engine::ResumeRoutines(WaitKind phase) {
    std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineSlot* slot = routines_[i].get();
        if (!slot || slot->stopped || slot->running) continue;
        Component* owner = slot->owner.get();
        if (!owner || owner->destroying_) {
            slot->stopped = true;
            routinesEnded_ = true;
            slot->DestroyFrames();
            continue;
        }
        const RoutineWait& wait = slot->stack.back().promise().wait;
        bool due = false;
        bool laterFrame = time_.frameCount > slot->frameStamp;
        switch (wait.kind) {
            // A wait begun during physics step 5 ends in step 6, which may still belong to the
            // same frame.
            case WaitKind::FixedStep: due = phase == WaitKind::FixedStep && physicsStepIndex_ > slot->stepStamp; break;
            // Needs no later frame: a wait begun in Update ends after this frame's rendering.
            case WaitKind::EndOfFrame: due = phase == WaitKind::EndOfFrame; break;
            case WaitKind::NextFrame: due = phase == WaitKind::NextFrame && laterFrame; break;
            // Seconds count in game time and end at the first frame that reaches the wake time, so
            // a wait of 0 still lasts until the next frame.
            case WaitKind::Seconds: due = phase == WaitKind::NextFrame && laterFrame && time_.time + 1e-9 >= wait.wakeTime; break;
            case WaitKind::Until:
                if (phase == WaitKind::NextFrame && laterFrame) {
                    try {
                        due = wait.condition();
                    } catch (...) {
                        log::Error("Routine condition failed: " + ErrorText(std::current_exception()));
                        slot->stopped = true;
                        routinesEnded_ = true;
                        slot->DestroyFrames();
                    }
                }
                break;
            default: due = phase == WaitKind::NextFrame; break;
        }
        if (due && !slot->stopped) AdvanceRoutine(*slot);
    }
}

void Engine::StopRoutine(RoutineId id) {
    for (auto& slot : routines_) {
        if (slot && slot->id == id && !slot->stopped) {
            slot->stopped = true;
            routinesEnded_ = true;
            // A running routine may be stopping itself; its frames are then freed by
            // AdvanceRoutine once control returns there.
            if (!slot->running) slot->DestroyFrames();
        }
    }
}

void Engine::StopRoutinesOf(const Component& owner) {
    for (auto& slot : routines_) {
        if (!slot || slot->stopped) continue;
        Component* o = slot->owner.get();
        // Slots whose owner has already gone are stopped along the way.
        if (o == &owner || !o) {
            slot->stopped = true;
            routinesEnded_ = true;
            if (!slot->running) slot->DestroyFrames();
        }
    }
}

std::size_t Engine::RunningRoutineCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                  [](const auto& s) { return s && !s->stopped; }));
}

// --- timers ----------------------------------------------------------------------------

TimerId Engine::AddTimer(Component& owner, std::function<void()> action, double delay, double interval) {
    auto t = std::make_unique<Timer>();
    t->id = nextTimerId_++;
    t->owner = &owner;
    t->action = std::move(action);
    // Times are in game seconds: at time 10, a delay of 2 with an interval of 0.5 is due at 12,
    // 12.5 and so on. A negative delay counts as 0.
    t->next = time_.time + std::max(0.0, delay);
    t->interval = interval;
    TimerId id = t->id;
    timers_.push_back(std::move(t));
    return id;
}

// Only marks the timer, so it can be called from a timer's own action while RunTimers walks the
// list.
void Engine::CancelTimer(TimerId id) {
    for (auto& t : timers_)
        if (t->id == id) {
            t->cancelled = true;
            timersEnded_ = true;
        }
}

void Engine::RunTimers() {
    std::size_t n = timers_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Timer& t = *timers_[i];
        Component* owner = t.owner.get();
        // Disabling the owner does not hold its timers back; only destruction or cancelling does.
        if (t.cancelled || !owner || owner->destroying_ || time_.time + 1e-9 < t.next) continue;
        // Counted from the due time and not from now, so late frames do not add up to a drift. A
        // timer runs once per frame at most and catches up over the following frames.
        if (t.interval > 0) t.next += t.interval;
        else {
            // An interval of 0 or less makes a one-shot timer, marked as spent before its action
            // runs.
            t.cancelled = true;
            timersEnded_ = true;
        }
        // Timers sit behind pointers and are only removed at the end of the frame, so one that
        // adds timers or cancels itself still runs from its own place, without a copy.
        Guarded(*owner, "timer", t.action);
    }
}

}  // namespace engine
