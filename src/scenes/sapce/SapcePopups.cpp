/*
 * Builds the popups group by group under one shared root; only the reward screens also receive the
 * controller.
 */
#include "scenes/sapce/SapcePopups.h"

namespace nf::sapce {

void BuildPopups(engine::Engine& e, engine::GameObject* root, Gameplay& g) {
    BuildRewardScreens(e, root, g);
    BuildSmallPopups(e, root);
    BuildPortScreen(e, root);
    BuildIncomePopup(e, root);
    BuildQuestsPopup(e, root);
    BuildWeaponShop(e, root);
    BuildTeam(e, root);
    BuildOtherPopups(e, root);
}

}  // namespace nf::sapce
