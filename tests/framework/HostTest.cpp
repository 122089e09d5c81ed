// Start-up of the modules, the root, the splash redirect and the quit/focus fan-out.
#include <map>
#include <stdexcept>

#include "FrameworkFixture.h"
#include "framework/GameRoot.h"
#include "framework/Log.h"
#include "framework/LumoraModule.h"
#include "platform/MainThread.h"

namespace nf::test {
namespace {

using Names = std::vector<std::string>;

// Checks how the host starts a table of modules, logs the start, redirects to the splash scene and
// passes quit and focus on to the modules. Many tests build a ModuleRegistry, often with
// operations from ScriptedModules, and hand it to InitWith, which starts the host. They then
// complete pending promises or run frames, and read the result from the root's activation list,
// the recorded calls and the captured log. Game is reached through static functions, so the
// registry has to be in place before the first use of Game starts it.
enum class Startup { None, AtOnce, Later };

// How each module of the game's table starts; the host must not care which is which.
const std::map<std::string, Startup> kGameStartups = {
    {"Ads", Startup::Later},          {"AutoSave", Startup::AtOnce},       {"Log", Startup::AtOnce},
    {"UUID", Startup::None},          {"MenusModule", Startup::None},      {"Analytics", Startup::Later},
    {"Config", Startup::AtOnce},      {"GameAssets", Startup::None},       {"Localization", Startup::AtOnce},
    {"Music", Startup::AtOnce},       {"Notifications", Startup::AtOnce},  {"Profile", Startup::AtOnce},
    {"RemoteConfig", Startup::Later}, {"RemoteProfile", Startup::Later},   {"Rx", Startup::None},
    {"SceneLoader", Startup::AtOnce}, {"Sound", Startup::AtOnce},          {"PlanNotifications", Startup::AtOnce},
};

// Module operations driven by the test: records Initialize calls, keeps "later" promises
// pending until Complete, and records hook calls.
class ScriptedModules {
public:
    ScriptedModules() = default;
    // The operations built by Ops capture this, so those of a copied object would go on recording
    // into the original.
    ScriptedModules(const ScriptedModules&) = delete;
    ScriptedModules& operator=(const ScriptedModules&) = delete;
    // A promise left pending keeps its continuations (and itself) alive; settle them all.
    ~ScriptedModules() {
        // Complete leaves its promise in the map, so this loop also calls Reject on promises that
        // are already resolved and relies on them accepting it.
        for (auto& [name, promise] : pending) promise.Reject();
    }

    Names initializeCalls;
    Names hookCalls;
    // Filled by Initialize for Startup::Later, so a name is present only once the host has started
    // that module.
    std::map<std::string, engine::Promise<void>> pending;

    // With Startup::None the Initialize operation stays empty, and the host activates such a
    // module without waiting. The hooks are set whatever the startup, so a test can see which
    // modules they reach.
    ModuleOps Ops(const std::string& name, Startup startup) {
        ModuleOps ops;
        if (startup != Startup::None) {
            ops.Initialize = [this, name, startup] {
                // Recorded before the branches below, so that Log and modules left pending count
                // as started too.
                initializeCalls.push_back(name);
                // Log runs its real initialization, because the debug lines that the tests read
                // from the captured log depend on it.
                if (name == "Log") return Log::Initialize();
                if (startup == Startup::AtOnce) return engine::Promise<void>::Resolved();
                // The returned copy shares its state with the map entry, so resolving the entry in
                // Complete settles what the host waits for.
                return pending[name];
            };
        }
        ops.OnQuit = [this, name] { hookCalls.push_back(name + ".OnQuit"); };
        ops.OnFocusChanged = [this, name](bool focused) {
            hookCalls.push_back(name + ".OnFocusChanged(" + (focused ? "true" : "false") + ")");
        };
        return ops;
    }

    // The game's table (order and dependencies) with scripted operations.
    ModuleRegistry GameTable() {
        ModuleRegistry registry = ModuleRegistry::Standard();
        // The map names the same 18 modules as the standard table. Provide throws
        // std::invalid_argument for a name the table lacks.
        for (const auto& [name, startup] : kGameStartups) registry.Provide(name, Ops(name, startup));
        return registry;
    }

    // If the module's Initialize has not run, at throws std::out_of_range, so completing a module
    // too early fails the test instead of quietly adding a promise nobody waits for.
    void Complete(const std::string& name) { pending.at(name).Resolve(); }
};

Names Activated() { return Game::Root() ? Game::Root()->ActivatedModules() : Names{}; }
// The position counts from zero: with 13 modules activated, ActivatedFrom(11) gives the 12th and
// 13th. A position past the end gives an empty list rather than an invalid iterator range.
Names ActivatedFrom(std::size_t first) {
    const Names all = Activated();
    return first < all.size() ? Names(all.begin() + static_cast<std::ptrdiff_t>(first), all.end()) : Names{};
}

class HostTest : public FrameworkTest {
protected:
    // Being a member of the derived fixture, this is destroyed before the FrameworkTest base, so
    // its rejections run while the base's members still exist.
    ScriptedModules modules;

    // Beginning in the splash scene keeps the redirect out of tests that are not about it. The
    // registry must be set before Init, which does its work only once.
    void InitWith(ModuleRegistry registry) {
        StartInScene(Game::kSplashScene);
        Game::UseRegistry(std::move(registry));
        Game::Init();
    }
    // The host repeats this line as modules activate, so the last one holds the current state.
    std::string LastModulesLeft() const {
        const Names lines = log.StartingWith("[::::::] Modules left: ");
        return lines.empty() ? "(none)" : lines.back();
    }
};

TEST_F(HostTest, GameTableStartsDepthFirstAndFollowsTheLateModules) {
    InitWith(modules.GameTable());

    // These are the four modules without Initialize and the seven that resolve at once and wait
    // for nothing pending. They come out in table order.
    EXPECT_EQ(Activated(), (Names{"Log", "UUID", "MenusModule", "Config", "GameAssets", "Localization", "Music",
                                  "Profile", "Rx", "SceneLoader", "Sound"}));
    // Ads is first in the table but needs Config, SceneLoader and Log, so it starts right after
    // SceneLoader activates and before Sound. RemoteProfile follows Profile in the same way. Both
    // stay pending, which makes nine calls for eleven activations.
    EXPECT_EQ(modules.initializeCalls, (Names{"Log", "Config", "Localization", "Music", "Profile", "RemoteProfile",
                                              "SceneLoader", "Ads", "Sound"}));
    EXPECT_FLOAT_EQ(Game::InitializingProgress(), 11.0f / 18.0f);
    EXPECT_EQ(LastModulesLeft(),
              "[::::::] Modules left: Ads, AutoSave, Analytics, Notifications, RemoteConfig, RemoteProfile, "
              "PlanNotifications");

    // Resolving runs the follow-up at once, with no frame in between. AutoSave resolves
    // immediately and joins the list, while Analytics is started but left pending.
    modules.Complete("RemoteProfile");
    EXPECT_EQ(ActivatedFrom(11), (Names{"RemoteProfile", "AutoSave"}));
    EXPECT_EQ(modules.initializeCalls.back(), "Analytics");

    modules.Complete("Analytics");
    EXPECT_EQ(Activated().back(), "Analytics");
    EXPECT_EQ(modules.initializeCalls.back(), "RemoteConfig");

    // Notifications and PlanNotifications resolve at once, so this one answer activates three
    // modules and brings the count from 14 to 17.
    modules.Complete("RemoteConfig");
    EXPECT_EQ(ActivatedFrom(14),
              (Names{"RemoteConfig", "Notifications", "PlanNotifications"}));
    EXPECT_FLOAT_EQ(Game::InitializingProgress(), 17.0f / 18.0f);
    EXPECT_EQ(LastModulesLeft(), "[::::::] Modules left: Ads");

    modules.Complete("Ads");
    EXPECT_FLOAT_EQ(Game::InitializingProgress(), 1.0f);
    EXPECT_EQ(modules.initializeCalls.size(), 14u);  // every module with an Initialize, once
}

TEST_F(HostTest, SilentRemoteProfileBlocksItsDependantsButNotAds) {
    InitWith(modules.GameTable());
    modules.Complete("Ads");
    Frames(3);

    // The 11 modules from start-up plus Ads make 12. The other six are RemoteProfile, still
    // pending, and the five below, which wait for it directly or through one another.
    EXPECT_FLOAT_EQ(Game::InitializingProgress(), 12.0f / 18.0f);
    for (const char* blocked : {"AutoSave", "Analytics", "RemoteConfig", "Notifications", "PlanNotifications"})
        EXPECT_FALSE(LumoraModule::IsInitializationStarted(blocked)) << blocked;
}

TEST_F(HostTest, StartUpWritesItsLinesInOrder) {
    InitWith(modules.GameTable());
    const Names texts = log.Texts();
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], "-- Game Init");
    EXPECT_EQ(texts[1],
              "Game root created. Modules found: Ads, AutoSave, Log, UUID, MenusModule, Analytics, Config, GameAssets, "
              "Localization, Music, Notifications, Profile, RemoteConfig, RemoteProfile, Rx, SceneLoader, Sound, "
              "PlanNotifications");
    // Log activates first; its own line is the first the debug log lets through.
    EXPECT_EQ(texts[2], "=== Activated Log with Initialize method");
    EXPECT_EQ(log.Count("=== Activated UUID without method"), 1);
    EXPECT_EQ(log.Count("=== Activated Lumora.Config with Initialize method"), 1);
    EXPECT_EQ(log.Count("=== Activated Lumora.MenusModule without method"), 1);
    // One line for each of the 11 modules activated during start-up; modules still pending have
    // none.
    EXPECT_EQ(log.StartingWith("=== Activated ").size(), 11u);
}

TEST_F(HostTest, ReleaseBuildWritesOnlyThePlatformLines) {
    // Set before InitWith, because start-up itself writes the lines whose absence is checked.
    engine::app::SetDebugBuild(false);
    InitWith(modules.GameTable());
    const Names texts = log.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "-- Game Init");
    // With a start position of 0, rfind can match only at the beginning, so this is a prefix test.
    EXPECT_EQ(texts[1].rfind("Game root created. Modules found: Ads, ", 0), 0u);
    EXPECT_FALSE(Log::IsDebug());
}

TEST_F(HostTest, InitRunsOnceAndFirstUseRunsIt) {
    StartInScene(Game::kSplashScene);
    Game::UseRegistry(modules.GameTable());
    // Inited only reports and does not start the host; otherwise the next line would not be the
    // first use.
    ASSERT_FALSE(Game::Inited());
    EXPECT_FLOAT_EQ(Game::InitializingProgress(), 11.0f / 18.0f);  // first use started it
    Game::Init();
    EXPECT_EQ(log.Count("-- Game Init"), 1);
    // Still the nine calls of a single start-up, so the explicit Init after the first use added
    // none.
    EXPECT_EQ(modules.initializeCalls.size(), 9u);
    EXPECT_EQ(engine.Find(Game::kRootName), &Game::Root()->gameObject());
}

// A plain TEST, because the fixture would provide an engine. Without one, Init throws, while the
// progress query gives exactly 0 instead of passing the error on.
TEST(GameWithoutEngineTest, StaysUnstartedAndReportsNoProgress) {
    LogCapture log;
    FrameworkStatics statics;
    ASSERT_EQ(engine::Engine::CurrentOrNull(), nullptr);
    EXPECT_THROW(Game::Init(), std::logic_error);
    EXPECT_FALSE(Game::Inited());
    EXPECT_EQ(Game::Root(), nullptr);
    EXPECT_EQ(Game::InitializingProgress(), 0.0f);
}

TEST_F(HostTest, HaveDependencies) {
    InitWith(modules.GameTable());
    // An empty list has nothing left to wait for and counts as met. In the last check a single
    // inactive module is enough for false.
    EXPECT_TRUE(Game::HaveDependencies({}));
    EXPECT_TRUE(Game::HaveDependencies({"Config", "Log"}));
    EXPECT_FALSE(Game::HaveDependencies({"Config", "RemoteProfile"}));
}

struct FailureCase {
    const char* name;
    // Reports the failure either through the returned promise or by throwing before there is one.
    std::function<engine::Promise<void>()> initialize;
};

class FailingModuleTest : public HostTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailingModuleTest, LeavesItAndItsDependantsInactiveAndTheRestStarts) {
    ModuleRegistry registry({
        {"Log", false, {}, {.Initialize = &Log::Initialize, .OnQuit = {}, .OnFocusChanged = {}}},
        {"Broken", true, {}, {.Initialize = GetParam().initialize, .OnQuit = {}, .OnFocusChanged = {}}},
        {"Dependant", true, {"Broken"}},
        {"After", true, {}},
    });
    InitWith(std::move(registry));
    // RejectsLater posts its rejection to the main thread, so it needs a frame to arrive; the
    // other two cases have failed already.
    Frames(1);

    // After stands behind Broken in the table and still activates. That leaves two of four
    // modules, a progress of 0.5.
    EXPECT_EQ(Activated(), (Names{"Log", "After"}));
    // Started does not mean activated: a failed module stays marked as started, whereas its
    // dependant was not even tried.
    EXPECT_TRUE(LumoraModule::IsInitializationStarted("Broken"));
    EXPECT_FALSE(LumoraModule::IsInitializationStarted("Dependant"));
    EXPECT_TRUE(log.HasErrorContaining("service down"));
    EXPECT_LT(Game::InitializingProgress(), 1.0f);
}

// The throwing lambda names its return type because it has no return statement; it would otherwise
// be deduced as void and not fit the std::function.
INSTANTIATE_TEST_SUITE_P(
    Failures, FailingModuleTest,
    ::testing::Values(
        FailureCase{"Rejects", [] { return engine::Promise<void>::Rejected(std::make_exception_ptr(std::runtime_error("service down"))); }},
        FailureCase{"Throws", []() -> engine::Promise<void> { throw std::runtime_error("service down"); }},
        FailureCase{"RejectsLater",
                    [] {
                        engine::Promise<void> answer;
                        // The lambda holds a copy of the promise, which shares its state with the
                        // one returned below.
                        engine::PostToMainThread([answer] { answer.RejectWith(std::runtime_error("service down")); });
                        return answer;
                    }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(HostTest, ModuleIsStartedByItsLastDependencyNotByTheNextFrame) {
    InitWith(modules.GameTable());
    Frames(5);
    EXPECT_FALSE(LumoraModule::IsInitializationStarted("AutoSave"));
    modules.Complete("RemoteProfile");
    EXPECT_TRUE(Game::Root()->IsActivated("AutoSave"));
}

TEST_F(HostTest, QuitAndFocusReachActivatedModulesInActivationOrder) {
    // Late stays pending and so must get no hook calls. First needs Second, which reverses their
    // table order on activation.
    ModuleRegistry registry({
        {"Late", false, {}, modules.Ops("Late", Startup::Later)},
        {"First", false, {"Second"}, modules.Ops("First", Startup::AtOnce)},
        {"Second", false, {}, modules.Ops("Second", Startup::None)},
    });
    InitWith(std::move(registry));
    ASSERT_EQ(Activated(), (Names{"Second", "First"}));

    engine.NotifyFocus(false);
    engine.NotifyQuit();
    EXPECT_EQ(modules.hookCalls, (Names{"Second.OnFocusChanged(false)", "First.OnFocusChanged(false)",
                                        "Second.OnQuit", "First.OnQuit"}));
}

TEST_F(HostTest, FailingQuitHookDoesNotStopTheOthers) {
    // Profile comes first and has no Initialize, so it is active and its throwing hook runs before
    // the one of AutoSave.
    ModuleRegistry registry({
        {"Profile", true, {}, {.Initialize = {}, .OnQuit = [] { throw std::runtime_error("disk full"); }, .OnFocusChanged = {}}},
        {"AutoSave", false, {}, modules.Ops("AutoSave", Startup::AtOnce)},
    });
    InitWith(std::move(registry));
    engine.NotifyQuit();
    EXPECT_EQ(modules.hookCalls, (Names{"AutoSave.OnQuit"}));
    EXPECT_TRUE(log.HasErrorContaining("Lumora.Profile.OnQuit failed: disk full"));
}

TEST_F(HostTest, RootSurvivesSceneLoadsAndAsksForThreeHundredFrames) {
    InitBareHost();
    engine::GameObject* root = &Game::Root()->gameObject();
    EXPECT_EQ(root->name(), "== GAME ROOT ==");
    EXPECT_EQ(engine.TargetFrameRate(), 300);
    // Loads another scene after start-up; the same address afterwards shows that the root was
    // kept, not created anew.
    StartInScene("sapce");
    EXPECT_EQ(engine.Find(Game::kRootName), root);
}

TEST_F(HostTest, ModuleSceneObjectIsNamedAfterItUnderTheRoot) {
    auto ownObject = [] {
        // No name is passed: the object takes that of the module being initialized, so the call
        // belongs inside Initialize.
        LumoraModule::CreateSceneObject();
        return engine::Promise<void>::Resolved();
    };
    InitWith(ModuleRegistry({{"Sound", true, {}, {.Initialize = ownObject, .OnQuit = {}, .OnFocusChanged = {}}}}));
    engine::GameObject* object = engine.Find("Sound");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->parent(), &Game::Root()->gameObject());
}

TEST_F(HostTest, StandardTableReachesFullProgressOnceItsStandInsAnswer) {
    InitWith(ModuleRegistry::Standard());
    EXPECT_FLOAT_EQ(Game::InitializingProgress(), 11.0f / 18.0f);
    // Unlike the scripted promises, the standard operations answer by themselves, within three
    // frames here.
    Frames(3);
    EXPECT_FLOAT_EQ(Game::InitializingProgress(), 1.0f);
    for (const char* own : {"Ads", "AutoSave", "Music", "SceneLoader", "Sound", "PlanNotifications"})
        EXPECT_NE(Game::Root()->gameObject().FindChild(own), nullptr) << own;
}

// ---- splash redirect ---------------------------------------------------------------------

struct RedirectCase {
    const char* startScene;
    int redirects;
};

class RedirectTest : public HostTest, public ::testing::WithParamInterface<RedirectCase> {};

TEST_P(RedirectTest, RunStartedElsewhereBeginsAtTheSplash) {
    // Makes the splash scene known to the engine first, since a redirect to an unknown scene
    // fails.
    StartInScene("splash");
    StartInScene(GetParam().startScene);
    Game::UseRegistry(ModuleRegistry{});
    Game::Init();
    Frames(1);
    // A second attempt, after the frame in which the requested load takes effect. The splash is
    // active by now, so no further line may be logged.
    Game::TryRedirectToSplash();
    Frames(1);
    EXPECT_EQ(log.Count("REDIRECT TO SPLASH"), GetParam().redirects);
    EXPECT_EQ(engine.ActiveSceneName(), "splash");
}

// The start scene also serves as the test's name suffix.
INSTANTIATE_TEST_SUITE_P(Scenes, RedirectTest,
                         ::testing::Values(RedirectCase{"sapce", 1}, RedirectCase{"splash", 0}),
                         [](const auto& testCase) { return std::string(testCase.param.startScene); });

TEST_F(HostTest, FailedRedirectIsTriedAgain) {
    StartInScene("sapce");  // no "splash" scene yet: the load request fails
    Game::UseRegistry(ModuleRegistry{});
    Game::Init();
    EXPECT_EQ(engine.ActiveSceneName(), "sapce");

    // Visiting the splash makes it loadable; going back leaves a scene from which a redirect is
    // due.
    StartInScene("splash");
    StartInScene("sapce");
    Game::TryRedirectToSplash();
    Frames(1);
    EXPECT_EQ(engine.ActiveSceneName(), "splash");
    // The line is written per attempt, so the failed one during Init counts along with the
    // successful one.
    EXPECT_EQ(log.Count("REDIRECT TO SPLASH"), 2);
}

// ---- registry ----------------------------------------------------------------------------

TEST(ModuleRegistryTest, RejectsTablesThatCouldNeverStart) {
    using Table = std::vector<LumoraModule>;
    const std::vector<std::pair<const char*, Table>> bad = {
        {"duplicate", {{"A", false, {}}, {"A", false, {}}}},
        {"reserved", {{"Game", false, {}}}},
        {"unknown dependency", {{"A", false, {"Missing"}}}},
    };
    // The table is checked in the constructor, so a bad one is refused before any module could
    // start.
    for (const auto& [what, table] : bad) EXPECT_THROW(ModuleRegistry{table}, std::invalid_argument) << what;

    ModuleRegistry registry = ModuleRegistry::Standard();
    EXPECT_THROW(registry.Provide("Nope", {}), std::invalid_argument);
}

TEST(ModuleRegistryTest, GameTableKeepsItsOrderAndLogNames) {
    const ModuleRegistry registry = ModuleRegistry::Standard();
    ASSERT_EQ(registry.Size(), 18u);
    EXPECT_EQ(registry.Modules().front().LogName(), "Ads");
    EXPECT_EQ(registry.Find("Config")->LogName(), "Lumora.Config");
    EXPECT_EQ(registry.Find("PlanNotifications")->GetDependencies(), (Names{"Profile", "Notifications"}));
    // SceneLoader in this list is what delays the start of Ads, although Ads opens the table.
    EXPECT_EQ(registry.Find("Ads")->GetDependencies(), (Names{"Config", "SceneLoader", "Log"}));
}

}  // namespace
}  // namespace nf::test
