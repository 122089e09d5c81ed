// What happens around the fleet: the constructor's launches, its display and reminders.
#include <string>

#include "framework/GameAssets.h"
#include "framework/Sound.h"
#include "gameplay/Gameplay.h"
#include "gameplay/Ship.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "profile/ProfileModule.h"

namespace nf {

engine::Vec3 Gameplay::ConstructorWorldPoint() const {
    if (!constructorPoint || !field_.canvas) return transform().position();
    const engine::Vec2 at = engine::ui::MatrixToAncestor(*constructorPoint, field_.canvas->gameObject()).Apply({0, 0});
    return CanvasToWorld(field_.canvas.get(), {at.x, at.y, 0});
}

void Gameplay::ReleaseShip(std::int32_t level) {
    if (level == 0) level = Profile::Data().constructorLevel;
    Sound::Play("launch");
    Ship* ship = SpawnShip(level, transform().position());
    const engine::Vec3 p = ConstructorWorldPoint();
    Fx("spawn", p);
    if (ship) ship->transform().SetPosition({p.x, p.y, 0});
    UpgradeOutdated();
    Publish(MessageId::ShipReleased, ship);
}

void Gameplay::FleetChanged() { Publish(MessageId::FleetChanged, fleet_.Summary()); }

void Gameplay::Merged(Ship* merged) { Publish(MessageId::ShipMerged, merged); }

void Gameplay::UpdateConstructionPoint(std::int32_t constructorLevel) {
    UpgradeOutdated(constructorLevel);
    Report("UpgradeConstructor");
    if (constuctionImage) constuctionImage->sprite = GameAssets::LoadSprite("Thumbs\\a" + std::to_string(constructorLevel));
}

void Gameplay::UpdateConstructorTimer() {
    const ConstructorTick tick = fleet_.RunConstructor(static_cast<float>(engine().Time().deltaTime), MaxTime());
    if (tick.Blocked()) {
        if (counterText) counterText->gameObject().SetActive(false);
        if (locked) locked->SetActive(true);
        if (tick.upgrade && upgradeMark) upgradeMark->SetActive(true);
        if (tick.remind && tick.upgrade) Speech("mentor", "upgradeConstructor", 2);
        if (tick.remind && tick.merge) Speech("mentor", "merge", 2);
        return;
    }
    if (counterText) counterText->gameObject().SetActive(true);
    if (upgradeMark) upgradeMark->SetActive(false);
    if (locked) locked->SetActive(false);
    if (tick.release) ReleaseShip(0);
}

void Gameplay::UpdateConstructorDisplay() {
    const float built = fleet_.BuildElapsed();
    if (counterText) counterText->text = FormatSeconds(MaxTime() - built);
    if (filled)
        filled->fillAmount = engine::Lerp(filled->fillAmount, built / MaxTime(), static_cast<float>(engine().Time().deltaTime) * 10);
}

}  // namespace nf
