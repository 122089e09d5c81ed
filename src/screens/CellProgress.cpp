/*
 * Rebuilds a row of cells from its model on every Populate, the filled ones first.
 */
#include "screens/CellProgress.h"

#include "framework/SceneObjects.h"
#include "platform/ui/Image.h"

namespace nf {

void CellProgress::Populate() {
    GameUtils::RemoveChildren(gameObject());
    const CellProgressModel* model = Model();
    if (!model || !itemTemplate) return;
    // Counting from 1 lets the index be compared with current directly: with max 5 and current 2,
    // cells 1 and 2 take active and cells 3 to 5 unactive.
    for (std::int32_t i = 1; i <= model->max; ++i) {
        engine::GameObject* cell = engine().Instantiate(itemTemplate, &gameObject());
        if (auto* image = cell ? cell->GetComponent<engine::ui::Image>() : nullptr)
            image->color = i <= model->current ? model->active : model->unactive;
    }
}

}  // namespace nf
