/*
 * Plays the game like a user through injected input. Each frame either advances the gesture under
 * way or, once the thinking pause is over, looks at the scene and chooses one action from a fixed
 * order of priorities. Taps and drags chosen here load a single shared gesture that later frames
 * play out, so no new choice is made until it ends. Targets are first tested with raycasts, so
 * that a press lands on what was meant. A shared tally counts what was done and feeds the printed
 * summary.
 */
#include "app/Autoplay.h"

#include <cstdio>

#include "config/ConfigModule.h"
#include "framework/Game.h"
#include "gameplay/Ability.h"
#include "gameplay/Gameplay.h"
#include "gameplay/ScreenNames.h"
#include "gameplay/Ship.h"
#include "platform/GameObject.h"
#include "platform/input/Colliders.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Raycast.h"
#include "profile/ProfileModule.h"
#include "scenes/splash/SplashScene.h"
#include "values/GameUtils.h"

namespace app {
namespace {

using engine::Vec2;
using engine::Vec3;

// Zero is inside and the full width or height is outside, as with pixel indices.
bool OnScreen(const engine::Camera& camera, Vec2 p) {
    return p.x >= 0 && p.y >= 0 && p.x < camera.ViewportWidth() && p.y < camera.ViewportHeight();
}

// A visible point of the ship that a press would reach: no UI over it, no other ship on top.
std::optional<Vec2> GrabPoint(const engine::Engine& engine, const nf::Ship& ship) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return std::nullopt;
    const Vec3 centre = ship.transform().position();
    // The centre is tried first, then four points 0.45 world units away, so a partly covered ship
    // can still be picked up by an uncovered side.
    for (Vec3 offset : {Vec3{0, 0, 0}, Vec3{0, 0.45f, 0}, Vec3{0, -0.45f, 0}, Vec3{0.45f, 0, 0}, Vec3{-0.45f, 0, 0}}) {
        const Vec2 screen = camera->WorldToScreenPoint(centre + offset).xy();
        if (!OnScreen(*camera, screen) || engine::ui::RaycastUi(engine, screen)) continue;
        const engine::Collider2D* picked = engine::PickCollider(engine, (centre + offset).xy());
        if (picked && &picked->gameObject() == &ship.gameObject()) return screen;
    }
    return std::nullopt;
}

bool Idle(const nf::Ship& ship) { return !ship.Merging() && !ship.Dragging(); }

Vec2 ScreenOf(Vec3 world) {
    const engine::Camera* camera = engine::Camera::Main();
    return camera ? camera->WorldToScreenPoint(world).xy() : Vec2{};
}

}  // namespace

// Searches by name only when the kept node is gone, inactive or renamed. A failed search stores
// null, so the next call searches again.
engine::GameObject* FindActive(const engine::Engine& engine, engine::Ref<engine::GameObject>& kept, const char* name) {
    engine::GameObject* node = kept.get();
    if (node && node->activeInHierarchy() && node->name() == name) return node;
    kept = node = engine.Find(name);
    return node;
}

// A hit on a descendant counts, such as a label drawn over its button. When something else lies on
// top, or nothing is hit, the answer is false.
bool PressReaches(const engine::Engine& engine, Vec2 screen, const engine::GameObject& node) {
    const engine::ui::UiHit hit = engine::ui::RaycastUi(engine, screen);
    return hit && hit.graphic->gameObject().IsWithin(node);
}

// The shopper acts through these callbacks, so its taps and drags use the same gesture and
// counters as the rest. They capture this, so the object must stay at its address.
Autoplay::Autoplay(engine::InputSystem& input)
    : input_(input),
      shopper_([this](Vec2 at) { Tap(at); }, [this](Vec2 from, Vec2 to) { Drag(from, [to] { return to; }); },
               [this] { input_.InjectKey(engine::Key::Escape); }, tally_.bought, gameMenu_),
      abilities_(nf::AbilityRegistryTag()) {
    // Merges are counted from the game's own message and not from drags begun, so a drag that
    // misses adds nothing. The handler captures this and must be removed in the destructor.
    merged_ = nf::Rx::Subscribe(nf::MessageId::ShipMerged, [this](const std::any&) { ++tally_.merges; });
}

Autoplay::~Autoplay() {
    // An exception that left a destructor would end the program, so it is caught here.
    try {
        nf::Rx::Unsubscribe(merged_);
    } catch (const nf::RxError&) {
        // The bus was emptied under us (a test's reset); nothing is left to remove.
    }
}

void Autoplay::ProcessInput(engine::Engine& engine) {
    // The report and the popup watch come before the early returns, so they run even in the middle
    // of a gesture.
    ReportHourly(engine);
    WatchPopup();
    if (gesture_.Playing()) {
        gesture_.PlayNext(input_);
        return;
    }
    const double now = engine.Time().time;
    if (now < nextDecision_) return;
    // Only a decision that acted starts the pause; after a false one the next frame asks again.
    if (Decide(engine)) nextDecision_ = now + kThinkSeconds;
}

bool Autoplay::Decide(engine::Engine& engine) {
    if (engine.ActiveSceneName() == nf::kSplashSceneName) return TapSplash(engine);
    nf::Gameplay* gameplay = nf::Gameplay::Instance();
    if (!gameplay || !gameplay->Initialized()) return false;
    // The first step that acts ends the decision. These three stand before the pause check, so
    // they still get their turn while the gameplay is paused.
    if (WatchAdvertisement(engine) || shopper_.Step(engine) || AnswerScreens(engine, *gameplay)) return true;
    if (gameplay->Paused() || gameplay->Warping()) return false;
    if (MergeAPair(engine, *gameplay)) return true;
    // While the tutorial runs its result is final: no shop visit, bonus or ability is started
    // beside it.
    if (gameplay->Tutorial().Running()) return FollowTutorial(engine, *gameplay);
    if (shopper_.StartVisit(engine)) return true;
    return UseBonuses(engine, *gameplay) || TapReadyAbility(engine) || TapAShip(engine, *gameplay);
}

bool Autoplay::TapSplash(engine::Engine& engine) {
    // The update dialog, when it offers a way on, comes first.
    for (const char* name : {"CancelButton", "TapToPlay"}) {
        const engine::GameObject* node = engine.Find(name);
        if (!node || !node->activeInHierarchy()) continue;
        const Vec2 at = engine::ui::ScreenCenterOf(*node);
        // A covered button is passed over, so the next name still gets its chance.
        if (!PressReaches(engine, at, *node)) continue;
        Tap(at);
        return true;
    }
    return false;
}

bool Autoplay::MergeAPair(engine::Engine& engine, nf::Gameplay& gameplay) {
    if (!gameplay.CanMove()) return false;
    const std::int32_t top = nf::Config::Data().maxShipLevel;
    // With levels 3, 5, 3 the first ship is paired with the third. A ship that is merging or being
    // dragged is no partner.
    const auto partnerOf = [&](const nf::Ship* moved) -> nf::Ship* {
        for (nf::Ship* still : gameplay.GetShips())
            if (still != moved && still->level == moved->level && Idle(*still)) return still;
        return nullptr;
    };
    for (nf::Ship* moved : gameplay.GetShips()) {
        if (!Idle(*moved) || moved->level >= top) continue;
        // The partner first: most ships have none, and finding a grab point casts rays.
        nf::Ship* still = partnerOf(moved);
        if (!still) continue;
        const std::optional<Vec2> grab = GrabPoint(engine, *moved);
        if (!grab) continue;
        // The partner may move or vanish while the drag plays, so the aim reads its position anew
        // at each call and falls back on the last one known.
        engine::Ref<nf::Ship> target(still);
        Vec3 last = still->transform().position();
        Drag(*grab, [target, last]() mutable {
            if (target) last = target->transform().position();
            return ScreenOf(last);
        });
        return true;
    }
    return false;
}

bool Autoplay::FollowTutorial(engine::Engine& engine, nf::Gameplay& gameplay) {
    // The mentor asks in turn for a drag, then a tap; the constructor's ship comes by itself.
    if (gameplay.Tutorial().FiringOn()) return TapAShip(engine, gameplay);
    if (gameplay.Tutorial().MovingOn()) return NudgeAShip(engine, gameplay);
    return false;
}

// The first shown button, in the order of the screen, whose ability is charged and not running.
bool Autoplay::TapReadyAbility(engine::Engine& engine) {
    nf::ProfileData& profile = nf::Profile::Data();
    const engine::GameObject* ready = nullptr;
    for (engine::Component* c : abilities_.For(engine)) {
        // The cast relies on the registry tag given in the constructor, by which abilities_ holds
        // only Ability components.
        const auto* ability = static_cast<const nf::Ability*>(c);
        const nf::WeaponData* weapon = ability->Model();
        if (!weapon) continue;
        // The cooldown value counts upwards: with a maxCooldown of 30, 29.5 is not ready and 30
        // is, provided no progress is left from an earlier use.
        if (profile.cooldown[weapon->id] >= ability->maxCooldown && profile.abilityProgress[weapon->id] <= 0) {
            ready = &ability->gameObject();
            break;
        }
    }
    if (!ready) return false;
    const Vec2 at = engine::ui::ScreenCenterOf(*ready);
    // Only the first ready button is tried; if it is covered, the caller moves on to another kind
    // of action.
    if (!PressReaches(engine, at, *ready)) return false;
    Tap(at);
    return true;
}

bool Autoplay::TapAShip(engine::Engine& engine, nf::Gameplay& gameplay) {
    // Round the fleet, so every ship gets its share of taps.
    const std::size_t count = gameplay.GetShips().size();
    for (std::size_t i = 0; i < count; ++i) {
        // The running tap count sets the starting place: with 5 ships and 7 taps the order is 2,
        // 3, 4, 0, 1. An empty fleet never enters the loop, so there is no division by zero.
        const nf::Ship& ship = *gameplay.GetShips()[(static_cast<std::size_t>(tally_.taps) + i) % count];
        if (!Idle(ship)) continue;
        if (const std::optional<Vec2> at = GrabPoint(engine, ship)) {
            Tap(*at);
            return true;
        }
    }
    return false;
}

bool Autoplay::NudgeAShip(engine::Engine& engine, nf::Gameplay& gameplay) {
    const Vec3 middle{gameplay.Field().Player().Centre().x, gameplay.Field().Player().Centre().y, 0};
    for (const nf::Ship* ship : gameplay.GetShips()) {
        if (!Idle(*ship)) continue;
        const std::optional<Vec2> grab = GrabPoint(engine, *ship);
        if (!grab) continue;
        const Vec3 at = ship->transform().position();
        // The target lies 1.5 units from the ship towards the middle of the player's field: from
        // (3, 0) with the middle at (0, 0) it is (1.5, 0). A ship closer than that is carried past
        // the middle, from (1, 0) to (-0.5, 0).
        const Vec2 toward = at.xy() + (middle.xy() - at.xy()).Normalized() * 1.5f;
        const Vec2 target = ScreenOf({toward.x, toward.y, 0});
        Drag(*grab, [target] { return target; });
        return true;
    }
    return false;
}

void Autoplay::ReportHourly(const engine::Engine& engine) {
    if (engine.Time().time < nextReport_) return;
    // Adding to the old mark, not to the present time, keeps reports on a fixed schedule. If time
    // jumps over several marks, one line is printed per frame until it has caught up.
    nextReport_ += kReportSeconds;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    std::printf("%s\n", AutoplaySummary(engine, tally_, wall).c_str());
    // Flushed so the line shows at once even when the output goes to a file or pipe.
    std::fflush(stdout);
}

void Autoplay::Tap(Vec2 at) {
    // This only loads the gesture; ProcessInput plays it from a later frame on. The count is
    // therefore of taps begun.
    gesture_.Tap(at);
    ++tally_.taps;
}

void Autoplay::Drag(Vec2 from, Gesture::Aim to) {
    gesture_.Drag(from, std::move(to));
    ++tally_.drags;
}

namespace {

template <class K>
int SumOf(const nf::HashTable<K, std::int32_t>& levels) {
    int sum = 0;
    for (const auto& [key, level] : levels) sum += level;
    return sum;
}

}  // namespace

std::string AutoplaySummary(const engine::Engine& engine, const AutoplayTally& tally, double wallSeconds) {
    // The profile is read only once the game has started; before that the summary prints zeros and
    // an open tutorial.
    const bool started = nf::Game::Inited();
    const nf::ProfileData* profile = started ? &nf::Profile::Data() : nullptr;
    const nf::Gameplay* gameplay = nf::Gameplay::Instance();
    const auto stat = [profile](nf::EntityId id) { return profile ? profile->statistics.Get(id, 0) : 0.0; };
    const auto bought = [&tally](const char* popup) { return tally.bought.Get(popup, 0); };
    const std::string gold = nf::GameUtils::FormatNumber(profile ? (*profile)[nf::EntityId::Gold] : 0.0);
    char line[768];
    // snprintf cuts a longer line to 767 characters and still ends it with a null, so the returned
    // string is well formed.
    std::snprintf(line, sizeof line,
                  "autoplay: scene=%s world=%d level=%d gold=%s ships=%zu/%d bosses=%.0f merges=%d prestige=%.0f "
                  "weapon_levels=%d weapons_bought=%d team_levels=%d port_bought=%d quests_claimed=%d constructor=%d boosts=%d "
                  "taps=%d drags=%d popups_left=%d tutorial=%s sim_seconds=%.1f wall_seconds=%.2f",
                  engine.ActiveSceneName().c_str(), profile ? profile->world : 0,
                  profile ? profile->GetLevel((*profile)[nf::EntityId::Exp]) : 0, gold.c_str(),
                  gameplay ? gameplay->GetShips().size() : std::size_t{0}, gameplay ? gameplay->GetMaxSlots() : 0,
                  stat(nf::EntityId::Boss), tally.merges, stat(nf::EntityId::Prestige),
                  profile ? SumOf(profile->weaponLevels) : 0, bought(nf::screen::kWeaponShop),
                  profile ? SumOf(profile->skillLevels) : 0,
                  bought(nf::screen::kShipShop), bought(nf::screen::kCenter), profile ? profile->constructorLevel : 0,
                  bought(nf::screen::kBoost), tally.taps, tally.drags, tally.popupsLeft,
                  profile && profile->introPassed ? "done" : "open", engine.Time().time, wallSeconds);
    return line;
}

}  // namespace app
