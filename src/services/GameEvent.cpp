/*
 * Turns game events into the text names that analytics reports carry, with both EventName
 * overloads building on ToString, so renaming a case here also changes the composed names.
 */
#include "services/GameEvent.h"

namespace nf {

std::string ToString(GameEvent ev) {
    // There is no default case, which lets compilers that check enum switches warn about an
    // unhandled enumerator. A value such as 2 matches no case and falls through to the return
    // below, giving "2".
    switch (ev) {
        case GameEvent::Start: return "Start";
        case GameEvent::Exp: return "Exp";
        case GameEvent::BuyPortSlot: return "BuyPortSlot";
        case GameEvent::UpgradeWeapon: return "UpgradeWeapon";
        case GameEvent::UpgradeEarnings: return "UpgradeEarnings";
        case GameEvent::NewWorld: return "NewWorld";
        case GameEvent::BossKilled: return "BossKilled";
        case GameEvent::BossWins: return "BossWins";
        case GameEvent::QuestReward: return "QuestReward";
        case GameEvent::AdChestOpened: return "AdChestOpened";
        case GameEvent::LeaderboardOpened: return "LeaderboardOpened";
        case GameEvent::UpgradeConstructor: return "UpgradeConstructor";
        case GameEvent::NewLevel: return "NewLevel";
        case GameEvent::IntroPassed: return "IntroPassed";
    }
    return std::to_string(static_cast<std::int32_t>(ev));
}

std::string EventName(GameEvent ev, std::int64_t number) { return ToString(ev) + "_" + std::to_string(number); }

std::string EventName(GameEvent ev, const std::string& suffix) { return ToString(ev) + "_" + suffix; }

}  // namespace nf
