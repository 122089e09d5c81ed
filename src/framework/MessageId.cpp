/*
 * Turns a message id into readable text through one switch over the enumerators, with the plain
 * number as the fallback. The strings are written by hand, so a new or renamed enumerator needs
 * the matching change here.
 */
#include "framework/MessageId.h"

namespace nf {

std::string ToString(MessageId id) {
    // There is no default case on purpose of the fallback below: values without a case leave the
    // switch, and compilers that warn about unhandled enumerators can still point out a forgotten
    // one.
    switch (id) {
        case MessageId::GlobalUpdate: return "GlobalUpdate";
        // Spelled exactly as the enumerator is; correcting only one of the two would make the text
        // differ from the name in code.
        case MessageId::AppUpdateAvaliable: return "AppUpdateAvaliable";
        case MessageId::AppUpdateRequired: return "AppUpdateRequired";
        case MessageId::AppLoadingMoment: return "AppLoadingMoment";
        case MessageId::SwitchLanguage: return "SwitchLanguage";
        case MessageId::EntityUpdate: return "EntityUpdate";
        case MessageId::QuestUpdate: return "QuestUpdate";
        case MessageId::BossUpdate: return "BossUpdate";
        case MessageId::ShipDragged: return "ShipDragged";
        case MessageId::ShipReleased: return "ShipReleased";
        case MessageId::ShipDropped: return "ShipDropped";
        case MessageId::ShipMerged: return "ShipMerged";
        case MessageId::OfflineIncome: return "OfflineIncome";
        case MessageId::BuyShip: return "BuyShip";
        case MessageId::WeaponUpgrade: return "WeaponUpgrade";
        case MessageId::UpdateConstructor: return "UpdateConstructor";
        case MessageId::RewardAdCanceled: return "RewardAdCanceled";
        case MessageId::RewardAdSuccess: return "RewardAdSuccess";
        case MessageId::AttentionUpdate: return "AttentionUpdate";
        case MessageId::WorldChanged: return "WorldChanged";
        case MessageId::TabSelected: return "TabSelected";
        case MessageId::RemoveFreeChest: return "RemoveFreeChest";
        case MessageId::ShipForcedFire: return "ShipForcedFire";
        case MessageId::UpdateAbilities: return "UpdateAbilities";
        case MessageId::UpdateSettings: return "UpdateSettings";
        case MessageId::EarningUpdate: return "EarningUpdate";
        case MessageId::CurrentWorldThumb: return "CurrentWorldThumb";
        case MessageId::SpaceportUpdated: return "SpaceportUpdated";
        case MessageId::FleetChanged: return "FleetChanged";
    }
    // The enum has a fixed 32-bit underlying type, so it can hold numbers without an enumerator.
    // For example, 25 matches no case and comes back as "25".
    return std::to_string(static_cast<std::int32_t>(id));
}

}  // namespace nf
