#include "gameplay/MapContainer.h"

#include "gameplay/SpaceMap.h"
#include "platform/GameObject.h"

namespace nf {

void MapContainer::Start() {
    Subscribe(MessageId::CurrentWorldThumb, [this](const std::any& thumb) {
        if (auto* const* node = std::any_cast<engine::GameObject*>(&thumb); node && *node) Centre(**node);
    });
    SubscribeTo<std::int32_t>(MessageId::WorldChanged, [this](std::int32_t world) { if (spaceMap) spaceMap->ShowWorld(world); });
    if (spaceMap) spaceMap->Populate();
}

void MapContainer::Centre(const engine::GameObject& thumb) {
    if (!spaceMap || !focus) return;
    engine::Transform& map = spaceMap->transform();
    engine::Vec3 at = map.position();
    at.x = focus->transform().position().x - (thumb.transform().position().x - at.x);
    map.SetPosition(at);
}

}  // namespace nf
