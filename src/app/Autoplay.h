#pragma once
// A player made only of injected pointer events. It looks at the scene the way a person looks
// at the screen (where things are, what the mentor waits for) and acts one gesture at a time:
// it taps the splash's prompt, follows the tutorial, drags same-level ships together, taps
// ships and ability buttons that are ready, answers popups (chests, rewards, splashes, the
// boss and prestige offers), watches advertisements to their end, and calls the boss again or
// prestiges when that is worth it.
#include <chrono>
#include <optional>
#include <string>

#include "app/AutoplayGesture.h"
#include "app/AutoplayShop.h"
#include "framework/Rx.h"
#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/WalkOrder.h"
#include "values/HashTable.h"

namespace nf {
class Gameplay;
class Ship;
}  // namespace nf

namespace app {

struct AutoplayTally {
    int taps = 0;
    int drags = 0;
    int merges = 0;      // merges the game announced while the bot played
    int popupsLeft = 0;  // popups it could not answer and closed
    nf::HashTable<std::string, int> bought;  // purchases and claims that took, by popup name
};

class Autoplay : public engine::EngineSystem {
public:
    static constexpr double kThinkSeconds = 0.35;  // the pause between two gestures
    static constexpr double kReportSeconds = 3600;  // a summary line each game hour, for long runs

    explicit Autoplay(engine::InputSystem& input);
    ~Autoplay() override;
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    void ProcessInput(engine::Engine& engine) override;
    const AutoplayTally& Tally() const { return tally_; }

private:
    bool Decide(engine::Engine& engine);
    bool TapSplash(engine::Engine& engine);
    bool MergeAPair(engine::Engine& engine, nf::Gameplay& gameplay);
    bool FollowTutorial(engine::Engine& engine, nf::Gameplay& gameplay);
    bool TapReadyAbility(engine::Engine& engine);
    bool TapAShip(engine::Engine& engine, nf::Gameplay& gameplay);
    bool NudgeAShip(engine::Engine& engine, nf::Gameplay& gameplay);
    bool AnswerScreens(engine::Engine& engine, nf::Gameplay& gameplay);
    bool WatchAdvertisement(engine::Engine& engine);
    void WatchPopup();
    bool AnswerPopup(engine::Engine& engine);
    void LeavePopup(engine::Engine& engine, engine::GameObject& popup);
    bool AnswerRewardPopover(engine::Engine& engine, nf::Gameplay& gameplay);
    bool CloseSpeech(engine::Engine& engine);
    bool UseBonuses(engine::Engine& engine, nf::Gameplay& gameplay);
    bool TapFlyingChest(engine::Engine& engine, const nf::Gameplay& gameplay);
    bool TapNode(engine::Engine& engine, const engine::GameObject& node);
    void Tap(engine::Vec2 at);
    void Drag(engine::Vec2 from, Gesture::Aim to);
    void ReportHourly(const engine::Engine& engine);

    engine::InputSystem& input_;
    Gesture gesture_;
    double nextDecision_ = 0;
    double nextReport_ = kReportSeconds;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    AutoplayTally tally_;
    nf::Rx::Listener merged_;
    engine::Ref<engine::GameObject> answering_;  // the popup being answered
    nf::HashTable<std::string, int> tries_;       // taps per answer on that popup
    Shopper shopper_;
    int blindTaps_ = 0;                           // taps on the popup itself, no answer left
    engine::EnrolledInWalkOrder abilities_;       // the shown ability buttons
    engine::Ref<engine::GameObject> gameMenu_;    // found once per scene
};

// The active object named `name`, as Engine::Find answers, searched only when the one kept in
// `kept` from the last search is gone, hidden or renamed.
engine::GameObject* FindActive(const engine::Engine& engine, engine::Ref<engine::GameObject>& kept, const char* name);

// Whether a press at `screen` lands on `node` (or a child) rather than on something above it.
bool PressReaches(const engine::Engine& engine, engine::Vec2 screen, const engine::GameObject& node);

// "world=3 level=7 gold=1.5K ships=5/8 bosses=2 merges=4 prestige=0 ..." for the end of a run.
std::string AutoplaySummary(const engine::Engine& engine, const AutoplayTally& tally, double wallSeconds);

}  // namespace app
