#pragma once
// The whole game, started the way the program starts it, from a committed profile fixture in a
// fresh data folder, past the splash and into the game scene, then driven frame by frame at a
// fixed 60 fps of game time with a manual wall clock.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"

namespace app {
class Autoplay;
class Platform;
class ScreenLayout;
}  // namespace app

namespace bench {

// The committed profiles: a mid-game player (world 10, four ships) and a full field (20 ships).
inline constexpr const char* kMidGame = "mid-game.json";
inline constexpr const char* kFullField = "full-field.json";

// Heap allocations frame by frame. A steady frame makes no scene object (nor follows one
// that did: new objects start then) and snapshots no save.
struct AllocationTally {
    std::uint64_t frames = 0;
    std::uint64_t allocations = 0;
    std::uint64_t steadyFrames = 0;
    std::uint64_t steadyAllocations = 0;
    std::uint64_t allocatingSteadyFrames = 0;  // steady frames that allocated at all
};

class GameFixture {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    // `renderer` draws every frame after the warm-up when `draw` is set; otherwise frames are
    // only laid out, as headless runs do. `autoplay` keeps the bot playing after the warm-up.
    GameFixture(const std::string& profile, std::unique_ptr<engine::Renderer> renderer, bool draw, bool autoplay = false);
    ~GameFixture();
    GameFixture(const GameFixture&) = delete;
    GameFixture& operator=(const GameFixture&) = delete;

    // False (with the reason) when the game scene did not come up.
    bool Ready(std::string* why) const;
    void Step();
    // One frame, its allocations counted into `tally` (the binary's counting operator new).
    void Step(AllocationTally& tally);
    engine::Engine& Engine() { return *engine_; }
    engine::Renderer& Renderer() { return *renderer_; }

private:
    std::filesystem::path dataDir_;
    std::shared_ptr<engine::ManualClock> clock_;
    std::shared_ptr<engine::Clock> previousClock_;
    engine::log::Sink previousSink_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::RenderSystem> render_;
    std::unique_ptr<app::Platform> platform_;
    std::unique_ptr<app::ScreenLayout> layout_;
    std::unique_ptr<app::Autoplay> bot_;
    bool draw_;
    bool madeObjects_ = false;  // the last counted frame made scene objects
    std::string failure_;
};

// The folder of the committed fixtures.
std::filesystem::path FixturePath(const std::string& name);

}  // namespace bench
