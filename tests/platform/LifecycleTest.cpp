/*
 * Steps an engine by hand and checks which component callbacks run, in what order and in which
 * frame. Small helper components count their calls, spawn objects or run an action armed by the
 * test, and Recorder from the fixture writes callback names to the shared log. A typical test
 * builds objects, advances a number of frames, then compares counters or the log with what those
 * frames should have produced. Creation order matters, because components update in that order and
 * a change made by one is seen only by those after it. The frame length matters too, since physics
 * steps depend on accumulated time.
 */
#include <gmock/gmock.h>

#include <functional>
#include <type_traits>
#include <utility>

#include "EngineFixture.h"

using engine::GameObject;
using engine::Ref;
using ::testing::ElementsAre;

namespace {

// Counts its own calls, so a test can compare the frames it ran with the turns the component got.
// Tests hold it by raw pointer, which is good only while its object lives.
class UpdateCounter : public engine::Component {
public:
    int updates = 0;
    int fixed = 0;
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixed; }
};

// Spawns a new object from its first Update.
class Spawner : public engine::Component {
public:
    // Borrowed, and must be set before the first frame, because the first Update hands it to the
    // child.
    std::vector<std::string>* log = nullptr;
    bool spawned = false;
    void Update() override {
        if (spawned) return;
        spawned = true;
        // Runs while the frame is walking its components, so the child joins in the middle of a
        // walk. Its Recorder has no tag and therefore logs under the object's name, "child".
        engine().CreateObject("child")->AddComponent<Recorder>(log);
    }
};

// Runs `action` in its Update (once, on the frame it is armed).
class Actor : public engine::Component {
public:
    std::function<void()> action;
    void Update() override {
        // The action is moved out and the member emptied before the call. It therefore runs once,
        // and an action that arms a new one leaves that one for the next Update.
        if (auto run = std::exchange(action, nullptr)) run();
    }
};

// A change made by an earlier Update of the same frame reaches a later component at once,
// and undoing it brings the component back on the next frame.
TEST_F(EngineTest, ActivityChangedMidFrameStopsALaterUpdateAtOnce) {
    // Each case pairs a way of stopping the counter with the way of undoing it, so one loop covers
    // the parent, the component and the place in the tree.
    struct Case {
        const char* name;
        std::function<void(GameObject& parent, UpdateCounter& counter)> stop, resume;
    };
    const Case cases[] = {
        {"parent deactivated", [](GameObject& p, UpdateCounter&) { p.SetActive(false); },
         [](GameObject& p, UpdateCounter&) { p.SetActive(true); }},
        {"component disabled", [](GameObject&, UpdateCounter& c) { c.SetEnabled(false); },
         [](GameObject&, UpdateCounter& c) { c.SetEnabled(true); }},
        {"moved under an inactive object", [this](GameObject&, UpdateCounter& c) {
             GameObject* off = engine.CreateObject("off");
             off->SetActive(false);
             // The child's own active flag stays set; it goes quiet only because its new parent is
             // inactive.
             c.gameObject().SetParent(off);
         },
         [](GameObject& p, UpdateCounter& c) { c.gameObject().SetParent(&p); }},
    };
    for (const Case& c : cases) {
        Actor* actor = engine.CreateObject("actor")->AddComponent<Actor>();  // updates first
        GameObject* parent = engine.CreateObject("parent");
        auto* counter = engine.CreateObject("child", parent)->AddComponent<UpdateCounter>();
        // The first frame both starts and updates the counter, so two frames give two updates.
        Frames(2);
        ASSERT_EQ(counter->updates, 2) << c.name;
        EXPECT_TRUE(counter->isActiveAndEnabled()) << c.name;
        // Captures the loop's locals by reference, which holds because the action runs in the next
        // frame, inside this same pass.
        actor->action = [&] { c.stop(*parent, *counter); };
        Frames(1);
        // Still 2 after the third frame: the actor had its turn first and stopped the counter
        // before the walk reached it.
        EXPECT_EQ(counter->updates, 2) << c.name;
        EXPECT_FALSE(counter->isActiveAndEnabled()) << c.name;
        c.resume(*parent, *counter);
        // The state is back as soon as resume returns, without a frame; only the missing Update
        // has to wait for one.
        EXPECT_TRUE(counter->isActiveAndEnabled()) << c.name;
        Frames(1);
        EXPECT_EQ(counter->updates, 3) << c.name;
        // Clears the engine for the next case. By now resume has moved the child back under
        // parent, so "off" is empty, and being inactive it can only be looked up with the inactive
        // ones included.
        engine.DestroyImmediate(&actor->gameObject());
        engine.DestroyImmediate(parent);
        if (GameObject* off = engine.FindIncludingInactive("off")) engine.DestroyImmediate(off);
    }
}

// Over more components than one word of the live flags holds: what an earlier Update turns on
// runs later in the same frame, what it turns off does not, wherever in the list it sits.
TEST_F(EngineTest, AnUpdateTurningOthersOnAndOffReachesTheRestOfTheFrameAcrossTheList) {
    // Created before the counters so that its Update comes before all of theirs.
    Actor* actor = engine.CreateObject("actor")->AddComponent<Actor>();
    std::vector<UpdateCounter*> counters;
    for (int i = 0; i < 200; ++i) counters.push_back(engine.CreateObject("c")->AddComponent<UpdateCounter>());
    Frames(1);
    // Makes three groups by i % 3: group 0 is off and will be turned on, group 1 is on and will be
    // turned off, group 2 stays on. Neighbours thus always differ in what happens to them.
    for (std::size_t i = 0; i < counters.size(); i += 3) counters[i]->SetEnabled(false);
    actor->action = [&] {
        for (std::size_t i = 0; i < counters.size(); ++i) {
            if (i % 3 == 0) counters[i]->SetEnabled(true);
            if (i % 3 == 1) counters[i]->SetEnabled(false);
        }
    };
    // The earlier frame left 1/60 s, too little for a 0.02 s step. Adding 0.02 gives about 0.037
    // s, which is exactly one physics step.
    Frames(1, 0.02);
    for (std::size_t i = 0; i < counters.size(); ++i) {
        // Everyone had one update in the first frame. Groups 0 and 2 get a second one, while group
        // 1 is turned off before its turn and stays at 1.
        EXPECT_EQ(counters[i]->updates, i % 3 == 1 ? 1 : 2) << i;
        EXPECT_EQ(counters[i]->fixed, i % 3 == 0 ? 0 : 1) << i;  // the step runs before the actor
    }
}

// The lists the frame walks are swept only after something left them: whatever leaves, the
// others keep their turn, once each, and what is gone is never called.
TEST_F(EngineTest, WhatLeavesTheFrameListsLeavesTheOthersTheirTurn) {
    std::vector<UpdateCounter*> counters;
    for (const char* name : {"a", "b", "c", "d"}) counters.push_back(engine.CreateObject(name)->AddComponent<UpdateCounter>());
    engine.CreateObject("idle")->AddComponent<engine::Component>();  // base Update: drops out
    Actor* actor = engine.CreateObject("actor")->AddComponent<Actor>();
    Frames(1, 0.02);
    // The actor was created last, so "b" has already had its turn when it is removed, in the
    // middle of the walk over the list that holds it.
    actor->action = [&] { engine.DestroyImmediate(&counters[1]->gameObject()); };
    Frames(1, 0.02);
    // Taken before the object goes: after the next frame the raw pointer in counters[2] dangles,
    // while the handle reads null.
    const Ref<UpdateCounter> destroyed = counters[2];
    engine.Destroy(&counters[2]->gameObject());
    Frames(1, 0.02);  // deferred: this frame still updates it
    EXPECT_FALSE(destroyed);
    Frames(2, 0.02);
    // One update in each of the 1 + 1 + 1 + 2 frames so far. A skipped or doubled turn after a
    // removal would show here as 4 or 6.
    EXPECT_EQ(counters[0]->updates, 5);
    EXPECT_EQ(counters[3]->updates, 5);
    EXPECT_EQ(counters[0]->fixed, 4);  // the first step comes before Start
    EXPECT_EQ(counters[3]->fixed, 4);
    // Something added after the removals must get its turns as well, without costing the older
    // components theirs.
    GameObject* late = engine.CreateObject("late");
    auto* lateCounter = late->AddComponent<UpdateCounter>();
    Frames(2, 0.02);
    EXPECT_EQ(lateCounter->updates, 2);
    EXPECT_EQ(counters[0]->updates, 7);
}

TEST_F(EngineTest, CallbacksRunInLifecycleOrder) {
    GameObject* a = engine.CreateObject("a");
    a->AddComponent<Recorder>(&log);
    Frames(2, 0.02);  // the first physics step comes before Start, so it skips "a"
    // OnDisable is logged here, at once. Destroying an object that is already inactive then adds
    // only OnDestroy, not a second OnDisable.
    a->SetActive(false);
    engine.Destroy(a);
    // A frame of zero length reaches the end-of-frame removal without adding time for a physics
    // step.
    Frames(1, 0.0);
    EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.FixedUpdate", "a.Update",
                                 "a.OnDisable", "a.OnDestroy"));
}

TEST_F(EngineTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    engine.CreateObject("spawner")->AddComponent<Spawner>()->log = &log;
    Frames(1);
    // Awake and OnEnable ran inside AddComponent, during the spawner's Update. Start and Update
    // wait for the next frame, even though the child was added while the walk was still going on.
    EXPECT_THAT(log, ElementsAre("child.Awake", "child.OnEnable"));
    Frames(1);
    EXPECT_THAT(log, ElementsAre("child.Awake", "child.OnEnable", "child.Start", "child.Update"));
}

TEST_F(EngineTest, InactiveObjectWakesWhenFirstActivated) {
    GameObject* parent = engine.CreateObject("parent");
    parent->SetActive(false);
    GameObject* child = engine.CreateObject("child", parent);
    child->AddComponent<Recorder>(&log);
    Frames(2);
    EXPECT_TRUE(log.empty());
    // activeSelf is the object's own flag, untouched by the parent; activeInHierarchy also takes
    // the parents into account.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    // Both callbacks run inside SetActive, with no frame in between. Start is absent because it
    // needs a frame.
    EXPECT_THAT(log, ElementsAre("child.Awake", "child.OnEnable"));
}

TEST_F(EngineTest, TemplateComponentsWakeAfterTheWholeTemplateIsBuilt) {
    struct NeedsSibling : engine::Component {
        bool sawChild = false;
        // "part" is created only after this component is added, so the lookup succeeds only if
        // Awake is held back until the template function has built everything.
        void Awake() override { sawChild = gameObject().FindChild("part") != nullptr; }
    };
    engine::Template tmpl = [](engine::Engine& e, GameObject* parent) {
        GameObject* root = e.CreateObject("ship", parent);
        root->AddComponent<NeedsSibling>();
        e.CreateObject("part", root);
        return root;
    };
    GameObject* ship = engine.Instantiate(tmpl, nullptr);
    ASSERT_NE(ship, nullptr);
    EXPECT_TRUE(ship->GetComponent<NeedsSibling>()->sawChild);
}

TEST_F(EngineTest, DestroyIsDeferredAndHandlesReadNullAfterwards) {
    GameObject* parent = engine.CreateObject("parent");
    GameObject* child = engine.CreateObject("child", parent);
    auto* counter = child->AddComponent<UpdateCounter>();
    Ref<GameObject> parentRef = parent, childRef = child;
    Ref<UpdateCounter> counterRef = counter;

    engine.Destroy(parent);
    EXPECT_TRUE(parentRef);                 // still there until the end of the frame
    EXPECT_EQ(parent->childCount(), 1u);    // and still counted as a child
    EXPECT_TRUE(parent->IsDestroying());
    // Only the parent was passed to Destroy, yet the child and its component go with it, and
    // handles to all three read null.
    Frames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(counterRef);
    EXPECT_EQ(engine.FindIncludingInactive("child"), nullptr);
}

TEST_F(EngineTest, ReusedSlotDoesNotReviveOldHandle) {
    Ref<GameObject> old = engine.CreateObject("old");
    engine.DestroyImmediate(old.get());
    GameObject* fresh = engine.CreateObject("fresh");  // likely takes the freed slot
    // Whether or not the slot is the same one, the old handle must stay null while a handle made
    // from the new object finds it.
    EXPECT_FALSE(old);
    EXPECT_EQ(Ref<GameObject>(fresh).get(), fresh);
}

// A handle converts only where the pointer would convert by itself.
static_assert(std::is_constructible_v<Ref<engine::Component>, Ref<UpdateCounter>>, "to a base");
// Checked by the compiler, so a conversion that becomes too generous breaks the build instead of a
// test run.
static_assert(std::is_constructible_v<Ref<const UpdateCounter>, Ref<UpdateCounter>>, "adding const");
static_assert(!std::is_constructible_v<Ref<UpdateCounter>, Ref<engine::Component>>, "never to a derived type");
static_assert(!std::is_constructible_v<Ref<UpdateCounter>, Ref<const UpdateCounter>>, "never dropping const");
static_assert(!std::is_constructible_v<Ref<GameObject>, Ref<UpdateCounter>>, "never across unrelated types");

#ifndef NDEBUG
// EXPECT_DEATH runs its statement in a child process, so the abort does not end this test, and it
// matches the text printed on the way out. The test exists only in builds without NDEBUG.
TEST_F(EngineTest, ReadingThroughADeadHandleStopsAtThatLine) {
    Ref<GameObject> old = engine.CreateObject("old");
    engine.DestroyImmediate(old.get());
    EXPECT_DEATH((void)old->name(), "dead or empty Ref");
    EXPECT_DEATH((void)*Ref<GameObject>(), "dead or empty Ref");
}
#endif

TEST_F(EngineTest, FindSeesInactiveOnlyWhenAsked) {
    GameObject* popup = engine.CreateObject("Popup");
    popup->SetActive(false);
    EXPECT_EQ(engine.Find("Popup"), nullptr);
    EXPECT_EQ(engine.FindIncludingInactive("Popup"), popup);
}

TEST_F(EngineTest, PhysicsStepsFollowAccumulatedTime) {
    auto* c = engine.CreateObject("c")->AddComponent<UpdateCounter>();
    // A zero-length frame runs Start without adding any time, so the cases below count from an
    // empty accumulator and the first step is not lost.
    Frames(1, 0.0);  // start it
    struct Case { double dt; int frames; int expectedSteps; };
    // With a step of 0.02 s, four frames of 0.01 s give 2 steps, two of 0.05 s give 5, and sixty
    // of 1/60 s give 50. Ten seconds in one frame would make 500, but a single frame is held to
    // 16. That case stands last, so what it leaves behind affects no other.
    for (Case k : {Case{0.01, 4, 2}, Case{0.05, 2, 5}, Case{1.0 / 60, 60, 50}, Case{10.0, 1, 16}}) {
        c->fixed = 0;
        Frames(k.frames, k.dt);
        EXPECT_EQ(c->fixed, k.expectedSteps) << "dt=" << k.dt;
    }
}

TEST_F(EngineTest, SceneLoadReplacesSceneButKeepsPersistentObjects) {
    std::vector<std::string> loaded;
    engine.RegisterScene("splash", [](engine::Engine& e) { e.CreateObject("Logo"); });
    engine.RegisterScene("sapce", [](engine::Engine& e) { e.CreateObject("Field"); });
    engine.AddSceneLoadedListener([&](const std::string& name) { loaded.push_back(name); });
    engine.LoadSceneNow("splash");
    // Created after the splash scene was loaded, so without DontDestroyOnLoad it would go away
    // together with "Logo".
    GameObject* root = engine.CreateObject("== ROOT ==");
    engine.DontDestroyOnLoad(root);

    // The scene was registered without the "Scenes/" prefix. The lookup accepts the longer path,
    // and both the active name and the listener get the registered one.
    engine.LoadScene("Scenes/sapce");
    EXPECT_NE(engine.Find("Logo"), nullptr);  // only at the end of the frame
    Frames(1);
    EXPECT_EQ(engine.ActiveSceneName(), "sapce");
    EXPECT_EQ(engine.Find("Logo"), nullptr);
    EXPECT_NE(engine.Find("Field"), nullptr);
    EXPECT_EQ(engine.Find("== ROOT =="), root);
    EXPECT_THAT(loaded, ElementsAre("splash", "sapce"));
    // An unknown name fails at the call itself, not later when the frame ends.
    EXPECT_THROW(engine.LoadScene("nowhere"), std::invalid_argument);
}

TEST_F(EngineTest, SiblingOrderAndReparenting) {
    GameObject* parent = engine.CreateObject("p");
    GameObject* a = engine.CreateObject("a", parent);
    GameObject* b = engine.CreateObject("b", parent);
    // Moves "a" from index 0 to 1, so "b" becomes the first child.
    a->SetAsLastSibling();
    EXPECT_EQ(parent->GetChild(0), b);
    EXPECT_EQ(a->GetSiblingIndex(), 1u);
    parent->transform().SetLocalPosition({10, 0, 0});
    b->transform().SetLocalPosition({1, 2, 0});
    // The second argument keeps the world place: parent (10, 0) plus local (1, 2) gives (11, 2),
    // which must still hold once the parent is gone.
    b->SetParent(nullptr, true);
    EXPECT_EQ(parent->childCount(), 1u);
    EXPECT_FLOAT_EQ(b->transform().position().x, 11);
    EXPECT_FLOAT_EQ(b->transform().position().y, 2);
}

TEST_F(EngineTest, FailingCallbackIsLoggedAndFrameGoesOn) {
    struct Thrower : engine::Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Created first, so it throws before the counter's turn in every frame; three updates show
    // that neither that frame nor the later ones were cut short.
    engine.CreateObject("bad")->AddComponent<Thrower>();
    auto* counter = engine.CreateObject("good")->AddComponent<UpdateCounter>();
    Frames(3);
    EXPECT_EQ(counter->updates, 3);
}

TEST_F(EngineTest, QuitReachesLiveComponentsOnce) {
    engine.CreateObject("a")->AddComponent<Recorder>(&log);
    engine.NotifyQuit();
    engine.NotifyQuit();
    // Counts one entry instead of comparing the whole log, which also holds the callbacks from
    // adding the component.
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.Quit"), 1);
}

}  // namespace
