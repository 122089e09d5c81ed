#pragma once
// The player's ships: the live fleet in the order the ships came, the saved copy of it in the
// profile, the slots and what merging needs, and the constructor's clock. The controller owns
// one and says what happens around it (launch sounds, the constructor's display, reminders).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gameplay/GameplayTypes.h"
#include "gameplay/UnitList.h"
#include "platform/Math.h"
#include "profile/ProfileData.h"

namespace nf {

class Gameplay;
class Ship;

// What one step of the constructor's clock came to.
struct ConstructorTick {
    bool upgrade = false;  // every slot is taken and only a bigger constructor helps
    bool merge = false;    // every slot is taken and two ships can merge
    bool remind = false;   // the player has been stuck long enough to be told again
    bool release = false;  // a ship is built
    bool Blocked() const { return upgrade || merge; }
};

class Fleet {
public:
    // How long the player may stay stuck before the reminder comes again.
    static constexpr float kRemindSeconds = 30;

    explicit Fleet(Gameplay& field) : field_(field) {}

    // ---- ships ----
    // A new ship: a level reached for the first time is announced, the saved fleet follows.
    Ship* Spawn(std::int32_t level, engine::Vec3 position);
    // A ship back in place (from the saved fleet, or an upgrade in place); the save is the caller's.
    Ship* Restore(std::int32_t level, engine::Vec3 position);
    void RestoreSaved(const std::vector<ProfileData::ShipData>& saved);
    void Remove(Ship* ship);
    // Destroys every ship; the saved fleet is the profile's to reset.
    void DestroyAll();
    const std::vector<Ship*>& Ships() const { return ships_.Live(); }
    // The ship the player holds (dragged and not merging; the last such in fleet order), or
    // none. Every ship asks each frame, so it is searched again only after a ship said its drag
    // state changed (DragChanged) or the fleet lost a ship.
    const Ship* Held() const;
    void DragChanged() { ++dragEpoch_; }
    std::size_t Count() const { return ships_.Count(); }
    FleetSummary Summary() const;

    // ---- slots and merging ----
    std::int32_t MaxSlots() const;
    std::int32_t FreeSlots() const;
    bool HaveShipWithLevel(std::int32_t level) const;
    bool HaveSomethingToMerge() const;
    bool BuyLocked(std::int32_t level) const;
    bool NeedUpgradeConstructor() const;
    bool NeedMerge() const;
    // Every ship below `constructorLevel` becomes one of that level, in place.
    void UpgradeOutdated(std::int32_t constructorLevel);

    // Writes the live ships (level and place) into the profile's saved fleet.
    void Save() const;

    // ---- the constructor ----
    // Runs the constructor's clock by `seconds` towards `buildSeconds`.
    ConstructorTick RunConstructor(float seconds, float buildSeconds);
    float BuildElapsed() const { return built_; }
    // Tells the HUD (through the bus) what the fleet is now.
    void Changed() const;

private:
    Ship* Create(std::int32_t level, engine::Vec3 position);

    Gameplay& field_;
    UnitList<Ship> ships_;
    std::uint64_t dragEpoch_ = 1;
    mutable std::uint64_t heldEpoch_ = 0;
    mutable engine::Ref<const Ship> held_;
    mutable bool holding_ = false;  // held_ was found (it reads as none once destroyed)
    float built_ = 0;  // of the ship under construction
    float stuck_ = 0;  // since the last reminder
};

}  // namespace nf
