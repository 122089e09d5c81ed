#pragma once
// One handed-out resource: its icon and amount. `inner` is the animated part; the item's own
// node keeps its place in the layout.
#include <vector>

#include "framework/CommonWithModel.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "values/EntityId.h"
#include "values/GameUtils.h"

namespace engine::ui {
class Image;
class RichText;
}  // namespace engine::ui

namespace nf {

struct ChestItemModel {
    EntityId entityId = EntityId::None;
    double count = 0;
};

class ChestItem : public CommonWithModel<ChestItemModel> {
public:
    engine::Ref<engine::ui::RichText> text;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::GameObject> inner;

    using Common::Populate;
    void Populate() override;
};

// The animated parts of a list of chest items, in creation order.
using ChestItemNodes = std::vector<engine::Ref<engine::GameObject>>;

// Empties `list` and `items`, then adds one item per entry (with showZero, also entries of 0
// or less) and lays the list out at once, so the items' slots are where they will be drawn.
void FillChestItems(const engine::Template& itemTemplate, engine::GameObject& list, const Resources& content,
                    bool showZero, ChestItemNodes& items);

}  // namespace nf
