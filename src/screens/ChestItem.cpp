/*
 * Shows resources as items with an icon and an amount. FillChestItems rebuilds a list from a set
 * of resources, gives each created ChestItem its model and returns through items the nodes that a
 * caller can animate.
 */
#include "screens/ChestItem.h"

#include "framework/GameAssets.h"
#include "framework/SceneObjects.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RichText.h"

namespace nf {

void ChestItem::Populate() {
    const ChestItemModel* model = Model();
    if (!model) return;
    if (icon) icon->sprite = GameAssets::LoadSprite("Entity\\" + ToString(model->entityId));
    if (text) text->text = GameUtils::FormatEntities(Resources{{model->entityId, model->count}});
}

void FillChestItems(const engine::Template& itemTemplate, engine::GameObject& list, const Resources& content,
                    bool showZero, ChestItemNodes& items) {
    GameUtils::RemoveChildren(list);
    items.clear();
    if (!itemTemplate) return;
    for (const auto& [entity, amount] : content) {
        // Written as a negated comparison so that a NaN amount is skipped along with zero and
        // negative ones.
        if (!showZero && !(amount > 0)) continue;
        engine::GameObject* item = list.engine().Instantiate(itemTemplate, &list);
        auto* view = item ? item->GetComponent<ChestItem>() : nullptr;
        if (!view) continue;
        view->Populate(ChestItemModel{entity, amount});
        // Without an inner part the item's own node is handed out, and animating it then moves the
        // very object the layout placed.
        items.emplace_back(view->inner ? view->inner.get() : item);
    }
    if (auto* layout = list.GetComponent<engine::ui::LayoutGroup>()) layout->ForceRebuild();
}

}  // namespace nf
