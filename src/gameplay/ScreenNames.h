#pragma once
// The name of every screen of the game scene: the scene object the panels open, written once
// for the controller, the screens, the scene builders and the autoplay player. The attention
// paths the screens' markers watch and the catalogue paths of the scene's templates are
// written once beside it, in profile/AttentionPaths.h (the profile raises the marks) and
// gameplay/TemplatePaths.h.
#include <array>
#include <string_view>

namespace nf::screen {

// Popups, opened by name through the panels.
inline constexpr const char* kWeaponShop = "WeaponShopPopup";
inline constexpr const char* kEarnings = "EarningsPopup";
inline constexpr const char* kShipShop = "ShipShopPopup";
inline constexpr const char* kConstructor = "ConstructorPopup";
inline constexpr const char* kBoost = "BoostPopup";  // the money boost
inline constexpr const char* kCenter = "CenterPopup";
inline constexpr const char* kIncome = "IncomePopup";
inline constexpr const char* kSettings = "SettingsPopup";
inline constexpr const char* kReset = "ResetPopup";
inline constexpr const char* kBoss = "BossPopup";
inline constexpr const char* kPrestige = "PrestigePopup";
inline constexpr const char* kRate = "RatePopup";
inline constexpr const char* kLocked = "LockedPopup";
inline constexpr const char* kChestOpen = "ChestOpenPopup";
inline constexpr const char* kFreeChest = "FreeChestPopup";
inline constexpr const char* kNewLevel = "NewLevelSplash";
inline constexpr const char* kNewPlanet = "NewPlanetSplash";

// The side menu of speech bubbles, and the menu that is the in-game HUD.
inline constexpr const char* kSpeechBubble = "SpeechBubble";
inline constexpr const char* kGameMenu = "GameMenu";

// Shown as a panel group above the HUD rather than as a popup.
inline constexpr const char* kRewardPopover = "RewardPopover";

}  // namespace nf::screen
