// The shortcut buttons in the top corner of the game screen: the settings gear.
#include "platform/ui/Button.h"
#include "scenes/sapce/SapcePopupParts.h"
#include "scenes/sapce/SapceParts.h"
#include "screens/Shorts.h"

namespace nf::sapce {
using namespace engine;

void BuildShorts(Engine& e, GameObject* menu) {
    GameObject* row = UiNode(e, Shorts::kName, menu, {0, 1}, {90, -90}, {130, 130});
    auto* shorts = row->AddComponent<Shorts>();
    GameObject* gear = UiNode(e, Shorts::kSettingsButton, row, {0.5f, 0.5f}, {0, 0}, {130, 130});
    Picture(gear, "UI\\frame_ship");
    Picture(UiNode(e, "Icon", gear, {0.5f, 0.5f}, {0, 0}, {92, 92}), "UI\\icon_settings");
    gear->AddComponent<ui::Button>()->AddClickListener(Call(shorts, &Shorts::OpenSettings));
}

}  // namespace nf::sapce
