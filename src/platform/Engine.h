#pragma once
// The engine instance: owns the scene objects, runs the frame, keeps time and routines.
//
// One frame (Step) runs, in this order:
//   1. posted main-thread tasks (answers of outside services)
//   2. input (pointer and keyboard events of the attached systems)
//   3. physics steps: 0.02 s each, accumulated from frame time (itself cut to maximumDeltaTime), at most kMaxPhysicsSteps
//      per frame; each runs FixedUpdate, then resumes routines waiting for a physics step
//   4. pending Start calls
//   5. Update of every started, active and enabled component
//   6. repeating timers, then routines waiting for seconds, a frame or a condition
//   7. rendering
//   8. routines waiting for the end of the frame
//   9. deferred destruction
//  10. a pending scene load
// Objects and components added during a pass are not visited by that pass.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/LiveBits.h"
#include "platform/Routine.h"

namespace engine {

struct FrameTime {
    double deltaTime = 0;            // this frame's duration (the physics step inside FixedUpdate)
    double fixedDeltaTime = 0.02;    // physics step
    double time = 0;                 // game seconds since start
    double maximumDeltaTime = 1.0 / 3.0;  // longer frames are cut to this
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
};

// A template builds a new object (with its children and components) under `parent`.
using Template = std::function<GameObject*(Engine& engine, GameObject* parent)>;
using SceneBuilder = std::function<void(Engine& engine)>;

// Input, rendering and audio plug in as systems, so the core needs no backend.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void ProcessInput(Engine&) {}
    virtual void Render(Engine&) {}
};

class Engine {
public:
    static constexpr int kMaxPhysicsSteps = 20;  // frames are cut to maximumDeltaTime first

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process; the game's static services reach it here.
    static Engine& Current();
    static Engine* CurrentOrNull();

    // --- objects -------------------------------------------------------------------------
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject* CreateUIObject(std::string name, GameObject* parent = nullptr);
    // Builds the template; Awake/OnEnable of everything it made run after it returns.
    GameObject* Instantiate(const Template& tmpl, GameObject* parent = nullptr);
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DestroyImmediate(GameObject* object);
    void DontDestroyOnLoad(GameObject* object);
    // Scene objects made so far by this engine: a frame that makes none is expected to
    // allocate nothing (the benchmarks and the steady-frame test count on it).
    std::uint64_t ObjectsCreated() const { return objectsCreated_; }

    GameObject* Find(const std::string& name) const;  // active objects only
    GameObject* FindIncludingInactive(const std::string& name) const;
    void ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive) const;
    // Roots in drawing order: the active scene's, then those kept across scene loads.
    std::vector<GameObject*> Roots() const;
    std::size_t RootCount() const { return sceneRoots_.size() + persistentRoots_.size(); }
    GameObject* Root(std::size_t index) const {
        return index < sceneRoots_.size() ? sceneRoots_[index].get() : persistentRoots_[index - sceneRoots_.size()].get();
    }

    // --- registries ------------------------------------------------------------------------
    // The active, enabled components whose RegistryTag() is `tag`, in the order they were
    // enabled. A new tag comes from NewRegistryTag (one per component kind, process-wide).
    static int NewRegistryTag();
    const std::vector<Component*>& Enrolled(int tag) const {
        return static_cast<std::size_t>(tag) < registries_.size() ? registries_[static_cast<std::size_t>(tag)].members
                                                                  : NoneEnrolled();
    }
    // Changes when a component enrolls or leaves under `tag`. Versions are unique across
    // engines, so a cache keyed by one never mistakes another engine's.
    std::uint64_t RegistryVersion(int tag) const {
        return static_cast<std::size_t>(tag) < registries_.size() ? registries_[static_cast<std::size_t>(tag)].version
                                                                  : hierarchyVersion_;
    }
    // Changes when an object moves to another parent or sibling place (not on creation or
    // destruction, which keep the order of the others).
    std::uint64_t HierarchyVersion() const { return hierarchyVersion_; }

    // --- layout on demand -------------------------------------------------------------------
    // A change that can move laid-out UI (size, anchors, a child added, removed, shown or
    // hidden, a text) marks its node; the UI pass lays out around the marked nodes before
    // drawing or hit testing, and nothing when none is marked.
    void MarkLayoutDirty(GameObject& object);
    bool HasLayoutMarks() const { return !layoutMarks_.empty(); }
    // Moves the marks into `into` (cleared first) and clears them here; marks made while the
    // caller lays out wait for the next pass.
    void TakeLayoutMarks(std::vector<Ref<GameObject>>& into);

    // --- scenes --------------------------------------------------------------------------
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& nameOrPath) const;
    // Replaces the active scene at the end of this frame. Accepts "name" or "Scenes/name".
    // Throws std::invalid_argument for an unknown scene.
    void LoadScene(const std::string& nameOrPath);
    // Replaces the active scene now (start-up and tests).
    void LoadSceneNow(const std::string& nameOrPath);
    const std::string& ActiveSceneName() const { return activeScene_; }
    int AddSceneLoadedListener(std::function<void(const std::string&)> listener);
    void RemoveSceneLoadedListener(int id);

    // --- frame ---------------------------------------------------------------------------
    void Step(double deltaSeconds);
    const FrameTime& Time() const { return time_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int TargetFrameRate() const { return targetFrameRate_; }

    void AddSystem(EngineSystem* system) { systems_.push_back(system); }
    void RemoveSystem(EngineSystem* system);

    // Application events: quit runs once; focus goes to every live component.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    void NotifyQuit();
    void NotifyFocus(bool focused);

    // --- routines and timers (use Component::StartRoutine / InvokeRepeating) -------------
    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Component& owner);
    TimerId AddTimer(Component& owner, std::function<void()> action, double delay, double interval);
    void CancelTimer(TimerId id);
    std::size_t RunningRoutineCount() const;

private:
    friend class GameObject;
    friend class Component;
    struct RoutineSlot;
    struct Timer;

    GameObject* NewObject(std::string name, GameObject* parent, bool rect);
    void AdoptRoot(std::unique_ptr<GameObject> object, bool persistent);
    std::unique_ptr<GameObject> DetachFromOwner(GameObject* object);
    std::vector<std::unique_ptr<GameObject>>& OwnerList(GameObject* object);

    // Lifecycle plumbing called by GameObject/Component.
    void OnComponentAttached(Component& component);
    void Activate(Component& component);
    void Deactivate(Component& component);
    void ActivateTree(GameObject& object);
    bool Constructing() const { return constructionDepth_ > 0; }
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void TearDownTree(GameObject& object);

    static const std::vector<Component*>& NoneEnrolled();
    void LiveChanged(const Component& component);
    void Enroll(Component& component);
    void Withdraw(Component& component);
    void HierarchyChanged();

    void RunPhysicsSteps();
    void RunStarts();
    void RunUpdates();
    void RunTimers();
    void ResumeRoutines(WaitKind kind);
    bool AdvanceRoutine(RoutineSlot& slot);  // false when it finished or failed
    void FlushDestroyQueue();
    void RunPendingSceneLoad();
    void CompactBehaviours();
    static void SweepUpdaters(std::vector<Ref<Component>>& list, LiveBits& live, bool Component::*base,
                              std::uint32_t Component::*place);
    void ForEachLiveComponent(const std::function<void(Component&)>& visit);

    std::vector<std::unique_ptr<GameObject>> sceneRoots_;
    std::vector<std::unique_ptr<GameObject>> persistentRoots_;
    std::string activeScene_;
    std::map<std::string, SceneBuilder> scenes_;
    std::string pendingScene_;
    std::map<int, std::function<void(const std::string&)>> sceneLoadedListeners_;
    int nextListenerId_ = 1;

    std::vector<Ref<Component>> behaviours_;  // awake components; dead entries are compacted
    // The awake components in the same order, less those found to have the base Update or
    // FixedUpdate: the passes walk only what may do something.
    std::vector<Ref<Component>> updaters_, fixedUpdaters_;
    // Beside each entry its component's isActiveAndEnabled, so the passes skip what cannot
    // run without reading it, a word of entries at a time.
    LiveBits updatersLive_, fixedUpdatersLive_;
    // What CompactBehaviours has to sweep: set where an entry can go, cleared by the sweep.
    bool destroyedSinceCompaction_ = false;
    bool updatersLeft_ = false;  // a component ran the base Update or FixedUpdate
    bool routinesEnded_ = false;
    bool timersEnded_ = false;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<Ref<Component>> startsDue_, componentsDue_;  // the lists being worked through
    std::vector<Ref<GameObject>> objectsDue_;
    std::vector<GameObject*> constructed_;
    int constructionDepth_ = 0;

    std::vector<std::unique_ptr<RoutineSlot>> routines_;
    std::vector<std::unique_ptr<RoutineSlot>> spareRoutines_;  // swept slots, taken again by StartRoutine
    std::vector<std::unique_ptr<Timer>> timers_;
    std::uint64_t nextRoutineId_ = 1;
    std::uint64_t nextTimerId_ = 1;

    struct Registry {
        std::vector<Component*> members;
        std::uint64_t version = 0;
    };
    std::vector<Registry> registries_;  // by tag
    std::uint64_t hierarchyVersion_ = 0;
    std::uint64_t objectsCreated_ = 0;
    std::vector<Ref<GameObject>> layoutMarks_;

    std::vector<EngineSystem*> systems_;
    std::vector<EngineSystem*> systemsRunning_;
    FrameTime time_;
    double physicsAccumulator_ = 0;
    std::uint64_t physicsStepIndex_ = 0;
    int targetFrameRate_ = 60;
    bool quitRequested_ = false;
    bool quitNotified_ = false;
    bool tearingDown_ = false;
};

}  // namespace engine
