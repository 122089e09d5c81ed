/*
 * Keeps the list of live ships, mirrors it into the profile and publishes a summary when it
 * changes. Spawn and Remove both save and announce, while Restore only announces, so a caller that
 * needs the save makes it afterwards. The slot and merge checks read the live list on each call,
 * and RunConstructor uses them to decide whether building goes on or the stuck clock runs.
 */
#include "gameplay/Fleet.h"

#include <algorithm>
#include <string>

#include "config/ConfigModule.h"
#include "framework/Sound.h"
#include "gameplay/Gameplay.h"
#include "gameplay/Ship.h"
#include "gameplay/SpawnUnit.h"
#include "gameplay/TemplatePaths.h"
#include "platform/GameObject.h"
#include "profile/ProfileModule.h"

namespace nf {

Ship* Fleet::Create(std::int32_t level, engine::Vec3 position) {
    Ship* ship = SpawnUnit<Ship>(field_, std::to_string(level), templates::kShips);
    if (!ship) return nullptr;
    ship->transform().SetPosition(position);
    ship->level = level;
    ship->JoinField(field_);
    return ship;
}

// Rewritten in place: the alert check keeps it current five times a second, and a list
// that keeps its capacity costs no allocation.
void Fleet::Save() const {
    std::vector<ProfileData::ShipData>& saved = Profile::Data().ships;
    saved.clear();
    for (const Ship* ship : Ships()) saved.push_back({ship->level, ship->transform().position()});
}

void Fleet::Changed() const { field_.Publish(MessageId::FleetChanged, Summary()); }

Ship* Fleet::Spawn(std::int32_t level, engine::Vec3 position) {
    ProfileData& profile = Profile::Data();
    // Level 1 is never announced. With shipsReached at 3, a level 5 ship raises one alert, for 5,
    // and none for 4.
    if (level > 1 && profile.shipsReached < level) {
        field_.AddAlert(AlertType::NewShip, level);
        profile.shipsReached = std::max(profile.shipsReached, level);
    }
    Ship* ship = Create(level, position);
    if (!ship) return nullptr;
    ships_.Add(ship);
    Save();
    Changed();
    return ship;
}

Ship* Fleet::Restore(std::int32_t level, engine::Vec3 position) {
    Ship* ship = Create(level, position);
    if (!ship) return nullptr;
    ships_.Add(ship);
    Changed();
    return ship;
}

void Fleet::RestoreSaved(const std::vector<ProfileData::ShipData>& saved) {
    const std::vector<ProfileData::ShipData> stored = saved;  // restoring may rewrite the profile's copy
    for (const ProfileData::ShipData& ship : stored) Restore(ship.level, ship.position);
}

const Ship* Fleet::Held() const {
    // The cached answer holds while the epoch is unchanged and the ship found then still exists; a
    // cached "none" holds too. The epochs start at 1 and 0, so the first call searches.
    if (heldEpoch_ == dragEpoch_ && (!holding_ || held_)) return held_.get();
    const Ship* held = nullptr;
    for (const Ship* ship : Ships())
        if (ship->Dragging() && !ship->Merging()) held = ship;
    held_ = held;
    holding_ = held != nullptr;
    heldEpoch_ = dragEpoch_;
    return held;
}

void Fleet::Remove(Ship* ship) {
    // The ship leaves the list before Save, or the saved fleet would still contain it.
    ships_.Remove(ship);
    DragChanged();
    Save();
    field_.engine().Destroy(&ship->gameObject());
    Changed();
}

void Fleet::DestroyAll() {
    for (Ship* ship : Ships()) field_.engine().Destroy(&ship->gameObject());
    ships_.Clear();
    DragChanged();
}

FleetSummary Fleet::Summary() const {
    FleetSummary fleet{{}, MaxSlots()};
    for (const Ship* ship : Ships()) fleet.levels.push_back(ship->level);
    return fleet;
}

std::int32_t Fleet::MaxSlots() const { return field_.Tutorial().Running() ? 2 : Config::Data().maxShipsOnScreen; }

std::int32_t Fleet::FreeSlots() const { return MaxSlots() - static_cast<std::int32_t>(Count()); }

bool Fleet::HaveShipWithLevel(std::int32_t level) const {
    const std::vector<Ship*>& ships = Ships();
    return std::any_of(ships.begin(), ships.end(), [level](const Ship* s) { return s->level == level; });
}

bool Fleet::HaveSomethingToMerge() const {
    const std::vector<Ship*>& ships = Ships();
    for (std::size_t i = 0; i < ships.size(); ++i)
        for (std::size_t j = i + 1; j < ships.size(); ++j)
            if (ships[i]->level == ships[j]->level) return true;
    return false;
}

// The last free slot takes only a level that already has a partner: with 4 slots and ships of
// levels 1, 2 and 3, level 2 can be bought and level 5 is locked.
bool Fleet::BuyLocked(std::int32_t level) const {
    return FreeSlots() == 0 || (FreeSlots() == 1 && !HaveShipWithLevel(level));
}

// Can be true with one slot still free, when the constructor's next ship would fill it without
// finding a partner of its level.
bool Fleet::NeedUpgradeConstructor() const {
    return (FreeSlots() == 0 && !HaveSomethingToMerge()) ||
           (FreeSlots() == 1 && !HaveShipWithLevel(Profile::Data().constructorLevel));
}

bool Fleet::NeedMerge() const {
    // In the tutorial two ships are enough, whatever their levels.
    if (field_.Tutorial().Running()) return Count() == 2;
    return static_cast<std::int32_t>(Count()) >= Profile::Data().MaxShipsOnScreen() && HaveSomethingToMerge();
}

void Fleet::UpgradeOutdated(std::int32_t constructorLevel) {
    // A copy, because Remove and Restore change the live list during the loop. Replacements join
    // at the end of the fleet order.
    const std::vector<Ship*> snapshot = Ships();
    bool upgraded = false;
    for (Ship* ship : snapshot) {
        if (ship->level >= constructorLevel) continue;
        // Read before Remove, which destroys the ship.
        const engine::Vec3 at = ship->transform().position();
        Remove(ship);
        Restore(constructorLevel, at);
        Sound::Play("merge");
        field_.Fx("merge", at);
        upgraded = true;
    }
    // Each Remove saved the fleet before its replacement was added, so the last one is missing
    // until this save.
    if (upgraded) Save();
}

ConstructorTick Fleet::RunConstructor(float seconds, float buildSeconds) {
    ConstructorTick tick;
    tick.upgrade = NeedUpgradeConstructor();
    tick.merge = NeedMerge();
    // While blocked, the build time is kept and only the stuck time grows; a reminder comes after
    // each 30 s of it. The first unblocked step resets the stuck time.
    if (tick.Blocked()) {
        stuck_ += seconds;
        if (stuck_ >= kRemindSeconds) {
            tick.remind = true;
            stuck_ = 0;
        }
        return tick;
    }
    built_ += seconds;
    stuck_ = 0;
    if (built_ >= buildSeconds) {
        // Time past the period is dropped: 4.9 s plus a 0.2 s step against a period of 5 releases
        // one ship and restarts from 0.
        built_ = 0;
        tick.release = true;
    }
    return tick;
}

}  // namespace nf
