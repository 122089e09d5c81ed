#pragma once
// The game's analytics events. The numbers are fixed; 2 is not assigned.
#include <cstdint>
#include <string>

namespace nf {

enum class GameEvent : std::int32_t {
    Start = 0,
    Exp = 1,
    BuyPortSlot = 3,
    UpgradeWeapon = 4,
    UpgradeEarnings = 5,
    NewWorld = 6,
    BossKilled = 7,
    BossWins = 8,
    QuestReward = 9,
    AdChestOpened = 10,
    LeaderboardOpened = 11,
    UpgradeConstructor = 12,
    NewLevel = 13,
    IntroPassed = 14,
};

// The enumerator's name ("BossWins"); a number without a name gives its digits.
std::string ToString(GameEvent ev);
// The name, "_" and the number in plain decimal: EventName(GameEvent::BossWins, 12) is "BossWins_12".
std::string EventName(GameEvent ev, std::int64_t number);
// The name, "_" and the suffix: "UpgradeWeapon_Bomb".
std::string EventName(GameEvent ev, const std::string& suffix);

}  // namespace nf
