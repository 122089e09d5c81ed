#pragma once
// The level-up splash (popup "NewLevelSplash"): the new level and the weapon it unlocks, if
// any. It holds the alert queue until the player taps it, which resolves `endPromise`.
#include "framework/CommonWithModel.h"
#include "gameplay/ScreenNames.h"
#include "platform/Object.h"
#include "platform/Promise.h"
#include "values/EntityId.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class RichText;
}  // namespace ui
}  // namespace engine

namespace nf {

struct NewLevelSplashModel {
    engine::Promise<void> endPromise;  // resolved when the player dismisses the splash
};

class NewLevelSplash : public CommonWithModel<NewLevelSplashModel> {
public:
    static constexpr const char* kPopupName = screen::kNewLevel;

    engine::Ref<engine::GameObject> unlockedBlock;
    engine::Ref<engine::ui::RichText> levelText;
    engine::Ref<engine::ui::Image> icon;

    using Common::Populate;
    void Populate() override;
    void Click();

    // The weapon that `level` unlocks (the last in table order), or None.
    static EntityId UnlockedWeapon(std::int32_t level);
};

}  // namespace nf
