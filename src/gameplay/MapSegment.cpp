/*
 * Turns a zero-based segment index into a planet picture and a row of world thumbs. Populate
 * builds the row and marks its layout as pending, and the next FixedUpdate rebuilds that layout
 * once.
 */
#include "gameplay/MapSegment.h"

#include <stdexcept>
#include <string>

#include "config/ConfigModule.h"
#include "framework/FitImage.h"
#include "framework/GameAssets.h"
#include "framework/SceneObjects.h"
#include "gameplay/WorldThumb.h"
#include "platform/GameObject.h"
#include "platform/ui/LayoutGroup.h"

namespace nf {

void MapSegment::Populate() {
    const std::int32_t* model = Model();
    if (!model) return;
    const std::int32_t i = *model;
    // Pictures count from 1 and repeat after planetThumbs: index 0 shows planet1_h, 59 shows
    // planet60_h and 60 shows planet1_h again.
    const std::string picture = "Planets\\planet" + std::to_string(i % planetThumbs + 1) + "_h";
    if (planet) planet->SetSprite(GameAssets::LoadSprite(picture));
    if (!worlds) return;
    // Without this a second Populate would add its thumbs to the old ones.
    GameUtils::RemoveChildren(*worlds);
    const std::int32_t perSegment = Config::Data().worldsInSegment;
    for (std::int32_t k = 1; k <= perSegment; ++k) {
        engine::GameObject* thumb = engine().Instantiate(worldThumbTemplate, worlds.get());
        auto* view = thumb ? thumb->GetComponent<WorldThumb>() : nullptr;
        if (!view) throw std::logic_error(GetSignature() + ": the world thumb template has no WorldThumb");
        // Worlds count from 1: with 10 per segment, segment 2 holds worlds 21 to 30.
        view->Populate(ModelObject(k + i * perSegment));
    }
    layout = worlds->GetComponent<engine::ui::HorizontalLayoutGroup>();
    layoutPending = true;
}

// As the map: the new thumbs are placed once, then the frame's layout pass keeps them.
void MapSegment::FixedUpdate() {
    if (!layoutPending || !layout) return;
    layoutPending = false;
    layout->ForceRebuild();
}

}  // namespace nf
