#pragma once
// A button that stays locked until the player reaches the unlock level of its feature; a press
// while locked says from which level on, in "LockedPopup".
#include "framework/Common.h"
#include "platform/Object.h"
#include "platform/ui/UiEvent.h"
#include "values/EntityId.h"

namespace nf {

class LockableButton : public Common {
public:
    EntityId lockedEntity = EntityId::None;
    engine::Ref<engine::GameObject> lockedIcon;
    engine::Ref<engine::GameObject> originalIcon;
    engine::ui::UiEvent<> onAvailable;

    void Awake() override;
    using Common::Populate;
    void Populate() override;
    void Click();
};

}  // namespace nf
