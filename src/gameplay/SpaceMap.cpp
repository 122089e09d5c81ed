#include "gameplay/SpaceMap.h"

#include <algorithm>
#include <stdexcept>

#include "config/ConfigModule.h"
#include "framework/SceneObjects.h"
#include "gameplay/MapSegment.h"
#include "platform/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "profile/ProfileModule.h"

namespace nf {

void SpaceMap::Populate() { ShowWorld(Profile::Data().world); }

void SpaceMap::ShowWorld(std::int32_t world) {
    const std::int32_t s = world / Config::Data().worldsInSegment;
    GameUtils::RemoveChildren(gameObject());
    for (std::int32_t i = std::max(0, s - 1); i <= s + 1; ++i) {
        engine::GameObject* segment = engine().Instantiate(segmentTemplate, &gameObject());
        auto* view = segment ? segment->GetComponent<MapSegment>() : nullptr;
        if (!view) throw std::logic_error(GetSignature() + ": the segment template has no MapSegment");
        view->Populate(ModelObject(i));
    }
    layout = GetComponent<engine::ui::HorizontalLayoutGroup>();
    layoutPending = true;
}

// New segments are placed before the current world's thumb centres the map on itself; after
// that the frame's layout pass keeps them in place.
void SpaceMap::FixedUpdate() {
    if (!layoutPending || !layout) return;
    layoutPending = false;
    layout->ForceRebuild();
}

}  // namespace nf
