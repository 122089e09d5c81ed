#pragma once
// Bus message identifiers. The numbers are fixed: they are part of the game's vocabulary and
// must never be renumbered (25 is unassigned).
#include <cstdint>
#include <string>

namespace nf {

enum class MessageId : std::int32_t {
    GlobalUpdate = 0,
    AppUpdateAvaliable = 1,
    AppUpdateRequired = 2,
    AppLoadingMoment = 3,
    SwitchLanguage = 4,
    EntityUpdate = 5,
    QuestUpdate = 6,
    BossUpdate = 7,
    ShipDragged = 8,
    ShipReleased = 9,
    ShipDropped = 10,
    ShipMerged = 11,
    OfflineIncome = 12,
    BuyShip = 13,
    WeaponUpgrade = 14,
    UpdateConstructor = 15,
    RewardAdCanceled = 16,
    RewardAdSuccess = 17,
    AttentionUpdate = 18,
    WorldChanged = 19,
    TabSelected = 20,
    RemoveFreeChest = 21,
    ShipForcedFire = 22,
    UpdateAbilities = 23,
    UpdateSettings = 24,
    EarningUpdate = 26,
    CurrentWorldThumb = 27,
    SpaceportUpdated = 28,
    // The game's own: the live fleet changed (payload: the fleet's ship levels and slots).
    FleetChanged = 29,
};

// The enumerator's name ("UpdateSettings"); a number without a name gives its digits.
std::string ToString(MessageId id);

}  // namespace nf
