#include "gameplay/MapContainer.h"

#include <cmath>

#include "framework/FitImage.h"
#include "gameplay/SpaceMap.h"
#include "gameplay/WorldThumb.h"
#include "platform/GameObject.h"
#include "platform/ui/Graphic.h"

namespace nf {

void MapContainer::Start() {
    Subscribe(MessageId::CurrentWorldThumb, [this](const std::any& thumb) {
        if (auto* const* node = std::any_cast<engine::GameObject*>(&thumb); node && *node) Centre(**node);
    });
    SubscribeTo<std::int32_t>(MessageId::WorldChanged, [this](std::int32_t world) { Rebuild(world); });
    Rebuild(std::nullopt);
}

void MapContainer::Rebuild(std::optional<std::int32_t> world) {
    if (!spaceMap) return;
    if (world) spaceMap->ShowWorld(*world);
    else spaceMap->Populate();
    checksLeft_ = kChecksAfterRebuild;
}

void MapContainer::Centre(const engine::GameObject& thumb) {
    if (!spaceMap || !focus) return;
    engine::Transform& map = spaceMap->transform();
    engine::Vec3 at = map.position();
    at.x = focus->transform().position().x - (thumb.transform().position().x - at.x);
    const bool moved = std::abs(at.x - map.position().x) >= 0.01f;
    if (moved) map.SetPosition(at);
    if (!moved && checksLeft_ == 0) return;  // nothing moved in or out of the strip
    if (checksLeft_ > 0) --checksLeft_;
    ShowWholeItemsOnly();
}

// The strip clips its content, and a world number cut in half reads as another number ("1" of
// "10"); so a thumb or planet is drawn only while it lies wholly inside the strip.
void MapContainer::ShowWholeItemsOnly() {
    const engine::Rect strip = transform().WorldRect();
    const auto show = [this, &strip](engine::Component& item) {
        constexpr float kSlack = 0.5f;  // rounding of the rects
        const engine::Rect r = item.transform().WorldRect();
        const bool whole = r.xMin() >= strip.xMin() - kSlack && r.xMax() <= strip.xMax() + kSlack;
        item.gameObject().GetComponentsInChildren(graphics_, true);
        for (auto* graphic : graphics_) graphic->SetEnabled(whole);
    };
    const engine::GameObject& map = spaceMap->gameObject();
    map.GetComponentsInChildren(thumbs_, true);
    for (auto* thumb : thumbs_) show(*thumb);
    map.GetComponentsInChildren(planets_, true);
    for (auto* planet : planets_) show(*planet);
}

}  // namespace nf
