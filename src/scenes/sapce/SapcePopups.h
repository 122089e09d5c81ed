#pragma once
// The popups of the game screen and the reward popover, registered with the panels by name.
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace nf {
class Gameplay;
}

namespace nf::sapce {

void BuildPopups(engine::Engine& e, engine::GameObject* root, Gameplay& g);

// One file each: the screens that hand out resources, the small popups, and the constructor,
// boost, settings and reset popups.
void BuildRewardScreens(engine::Engine& e, engine::GameObject* root, Gameplay& g);
void BuildSmallPopups(engine::Engine& e, engine::GameObject* root);
// The offline income popup and the quests screen.
void BuildIncomePopup(engine::Engine& e, engine::GameObject* root);
void BuildQuestsPopup(engine::Engine& e, engine::GameObject* root);
// The weapons screen and the team screen, one file each.
void BuildWeaponShop(engine::Engine& e, engine::GameObject* root);
void BuildTeam(engine::Engine& e, engine::GameObject* root);
void BuildOtherPopups(engine::Engine& e, engine::GameObject* root);
// The star port screen.
void BuildPortScreen(engine::Engine& e, engine::GameObject* root);

}  // namespace nf::sapce
