#include "scenes/sapce/SapcePopups.h"

namespace nf::sapce {

void BuildPopups(engine::Engine& e, engine::GameObject* root, Gameplay& g) {
    BuildRewardScreens(e, root, g);
    BuildSmallPopups(e, root);
    BuildOtherPopups(e, root);
}

}  // namespace nf::sapce
