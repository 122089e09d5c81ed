#pragma once
// "ChestOpenPopup": credits a chest's content as it opens, then flies the items out of the
// chest one by one; a tap closes it once the last item is on its way.
#include "config/ConfigTypes.h"
#include "framework/CommonWithModel.h"
#include "gameplay/ScreenNames.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "screens/ChestItem.h"

namespace engine::ui {
class Image;
}

namespace nf {

class ChestOpenPopup : public CommonWithModel<Chest> {
public:
    static constexpr const char* kName = screen::kChestOpen;
    static constexpr float kSettleSeconds = 1.2f;
    static constexpr float kFlySeconds = 4;
    static constexpr float kItemGap = 0.35f;

    engine::Ref<engine::GameObject> flyRoot;
    engine::Ref<engine::ui::Image> closed;
    engine::Ref<engine::ui::Image> opened;
    engine::Template chestItemTemplate;
    engine::Ref<engine::GameObject> list;
    ChestItemNodes items;
    engine::Ref<engine::GameObject> tapText;

    bool Locked() const { return locked_; }

    using Common::Populate;
    void Populate() override;
    void Click();

private:
    engine::Routine FlyOut();
    void PlaceAtChest();
    void Fly(const engine::Ref<engine::GameObject>& node);

    bool locked_ = false;
    engine::RoutineId flight_ = 0;
};

}  // namespace nf
