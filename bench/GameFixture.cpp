/*
 * Brings up the whole game in this process on a copy of a saved profile and then advances it one
 * fixed frame at a time. The constructor installs a silent log sink and a manual clock, builds the
 * engine and its systems, lets a bot get past the splash, and warms up; the destructor undoes this
 * and puts the previous sink and clock back. Callers check Ready first, then call Step, whose
 * counting form also sorts frames into steady and unsteady. Modules, clock, log sink and audio are
 * process-wide, so fixtures must live one after another, not side by side.
 */
#include "GameFixture.h"

#include <unistd.h>

#include <cstdlib>

#include "AllocationCounter.h"
#include "app/Autoplay.h"
#include "app/Options.h"
#include "app/Platform.h"
#include "app/Program.h"
#include "app/Scenes.h"
#include "app/ScreenLayout.h"
#include "app/Startup.h"
#include "gameplay/Gameplay.h"
#include "platform/Log.h"
#include "platform/system/Audio.h"
#include "platform/system/SaveWriter.h"
#include "scenes/sapce/SapceScene.h"
#include "scenes/splash/SplashScene.h"

namespace bench {
namespace {

// Just after the fixtures' last save, so no offline income popup opens.
constexpr double kFixtureWallClock = 1798160880.0;
// Both limits are game seconds, not real ones: at 60 frames a second the warm-up is about 360
// steps and the start-up limit about 3600.
constexpr double kWarmUpSeconds = 6;
constexpr double kStartUpLimitSeconds = 60;

}  // namespace

std::filesystem::path FixturePath(const std::string& name) { return std::filesystem::path(NF_BENCH_FIXTURES) / name; }

GameFixture::GameFixture(const std::string& profile, std::unique_ptr<engine::Renderer> renderer, bool draw, bool autoplay)
    : renderer_(std::move(renderer)), draw_(draw) {
    app::ResetModulesForTests();
    static int runs = 0;
    // The process id and a running number give each fixture its own folder; one left over under
    // the same name is cleared first.
    dataDir_ = std::filesystem::temp_directory_path() /
               ("nf-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    std::filesystem::copy_file(FixturePath(profile), dataDir_ / "profile.json");
    ::setenv("NF_ASSETS_DIR", NF_BENCH_ASSETS, 1);

    app::Options options;
    options.headless = true;
    options.seed = 7;
    options.dataDir = dataDir_.string();
    app::ApplyOptions(options);
    previousSink_ = engine::log::SetSink([](engine::log::Level, const std::string&) {});
    clock_ = std::make_shared<engine::ManualClock>(kFixtureWallClock);
    previousClock_ = engine::SetCurrentClock(clock_);
    app::RegisterGameModules(options, app::ServiceSettingsFor(options, [](const char*) -> std::optional<std::string> { return std::nullopt; }));
    engine::Audio::Open(true);

    engine_ = std::make_unique<engine::Engine>();
    render_ = std::make_unique<engine::RenderSystem>(renderer_.get());
    platform_ = std::make_unique<app::Platform>(*engine_, *render_, nullptr);
    layout_ = std::make_unique<app::ScreenLayout>(renderer_->ViewportWidth(), renderer_->ViewportHeight());
    app::RegisterScenes(*engine_);
    engine_->LoadSceneNow(nf::kSplashSceneName);
    engine_->AddSystem(layout_.get());

    bot_ = std::make_unique<app::Autoplay>(platform_->Input());
    engine_->AddSystem(bot_.get());
    double waited = 0;
    while (waited < kStartUpLimitSeconds && !(nf::Gameplay::Instance() && nf::Gameplay::Instance()->Initialized())) {
        Step();
        waited += kFrame;
    }
    // A failed start does not throw: construction goes on through the warm-up, and the reason
    // waits for Ready.
    if (waited >= kStartUpLimitSeconds) failure_ = "the game scene did not start";
    // The bot only taps past the splash unless it plays: merging would thin the fixture's fleet.
    if (!autoplay) {
        // The engine was given a plain pointer, so the bot is taken out of it before being
        // destroyed.
        engine_->RemoveSystem(bot_.get());
        bot_.reset();
    }
    for (double t = 0; t < kWarmUpSeconds; t += kFrame) Step();
    // The warm-up only lays out, as headless runs do; drawn frames start after it.
    if (draw_) {
        // Layout and renderer take turns, one of them in the engine at a time; the destructor uses
        // the same flag to know which one to remove.
        engine_->RemoveSystem(layout_.get());
        engine_->AddSystem(render_.get());
    }
}

// Systems leave the engine first, and quit is announced while platform and engine still exist. The
// platform goes before the engine and render system, since it was built on references to both. The
// renderer, which the render system points to, is a member and outlives this body. The data folder
// is deleted last.
GameFixture::~GameFixture() {
    if (bot_) engine_->RemoveSystem(bot_.get());
    engine_->RemoveSystem(draw_ ? static_cast<engine::EngineSystem*>(render_.get()) : layout_.get());
    engine_->NotifyQuit();
    platform_.reset();
    engine_.reset();
    render_.reset();
    engine::Audio::Close();
    app::ResetModulesForTests();
    engine::SetCurrentClock(previousClock_);
    engine::log::SetSink(previousSink_);
    std::filesystem::remove_all(dataDir_);
}

bool GameFixture::Ready(std::string* why) const {
    if (why) *why = failure_;
    return failure_.empty();
}

// The wall clock moves by the same 1/60 s as the game, so the two stay in step however fast the
// frames really run.
void GameFixture::Step() {
    engine_->Step(kFrame);
    clock_->Advance(kFrame);
}

// Takes the counters before and after one frame and works with the differences. The allocation
// counter covers the whole process, so allocations other threads make meanwhile are included.
void GameFixture::Step(AllocationTally& tally) {
    const std::uint64_t allocations = HeapAllocations();
    const std::uint64_t objects = engine_->ObjectsCreated();
    const std::uint64_t snapshots = engine::storage::Saves().Snapshots();
    Step();
    const std::uint64_t made = HeapAllocations() - allocations;
    ++tally.frames;
    tally.allocations += made;
    // New objects start on the frame after the one that made them.
    const bool madeObjects = engine_->ObjectsCreated() != objects;
    // If frame 10 makes an object, frames 10 and 11 are both unsteady, and 12 is steady again if
    // it makes none and saves nothing.
    const bool steady = !madeObjects && !madeObjects_ && engine::storage::Saves().Snapshots() == snapshots;
    madeObjects_ = madeObjects;
    // Runs before the early return so that an unsteady frame's stacks are dropped instead of being
    // mixed into the next frame's. It also empties the pending table every frame.
    SettleAllocationSites(steady);
    if (!steady) return;
    ++tally.steadyFrames;
    tally.steadyAllocations += made;
    if (made > 0) ++tally.allocatingSteadyFrames;
}

}  // namespace bench
