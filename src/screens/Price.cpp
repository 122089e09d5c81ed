#include "screens/Price.h"

#include "framework/SceneObjects.h"
#include "platform/ui/LayoutGroup.h"
#include "screens/PriceResource.h"

namespace nf {
namespace {

// The row is laid out now, not at the next draw, so a caller may read the entries' places.
void Relayout(engine::GameObject& row) {
    if (auto* flow = row.GetComponent<engine::ui::LayoutGroup>()) flow->ForceRebuild();
}

}  // namespace

void Price::Populate() {
    GameUtils::RemoveChildren(gameObject());
    const Resources* price = Model();
    try {
        if (price && priceResourceTemplate) {
            for (const auto& [entity, amount] : *price) {
                engine::GameObject* entry = engine().Instantiate(priceResourceTemplate, &gameObject());
                if (auto* view = entry ? entry->GetComponent<PriceResource>() : nullptr)
                    view->Populate(PriceEntry{entity, amount});
            }
        }
    } catch (...) {
        Relayout(gameObject());
        throw;
    }
    Relayout(gameObject());
}

}  // namespace nf
