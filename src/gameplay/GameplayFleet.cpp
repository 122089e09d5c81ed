// What happens around the fleet: the constructor's launches, its display and reminders.
#include <string>

#include "framework/Sound.h"
#include "gameplay/Gameplay.h"
#include "gameplay/Ship.h"
#include "platform/GameObject.h"
#include "profile/ProfileModule.h"

namespace nf {

engine::Vec3 Gameplay::ConstructorWorldPoint() const {
    return constructor_.WorldPoint(field_.canvas.get(), transform().position());
}

void Gameplay::ReleaseShip(std::int32_t level) {
    // Level 0 stands for the constructor's current level in the profile.
    if (level == 0) level = Profile::Data().constructorLevel;
    Sound::Play("launch");
    Ship* ship = SpawnShip(level, transform().position());
    const engine::Vec3 p = ConstructorWorldPoint();
    Fx("spawn", p);
    // The ship spawns at the controller's position and is then moved to the constructor, with z
    // forced to 0.
    if (ship) ship->transform().SetPosition({p.x, p.y, 0});
    UpgradeOutdated();
    // Sent last, when the ship is already in place, and sent even if none was spawned, so
    // listeners must accept null.
    Publish(MessageId::ShipReleased, ship);
}

void Gameplay::FleetChanged() { fleet_.Changed(); }

void Gameplay::Merged(Ship* merged) { Publish(MessageId::ShipMerged, merged); }

void Gameplay::UpdateConstructionPoint(std::int32_t constructorLevel) {
    UpgradeOutdated(constructorLevel);
    Report("UpgradeConstructor");
    constructor_.ShowLevel(constructorLevel);
}

void Gameplay::UpdateConstructorTimer(float period) {
    const ConstructorTick tick = fleet_.RunConstructor(static_cast<float>(engine().Time().deltaTime), period);
    constructor_.ShowTick(tick);
    // A blocked tick releases nothing; it may queue a reminder, or both if both flags are set.
    if (tick.Blocked()) {
        if (tick.remind && tick.upgrade) Speech("mentor", "upgradeConstructor", 2);
        if (tick.remind && tick.merge) Speech("mentor", "merge", 2);
        return;
    }
    if (tick.release) ReleaseShip(0);
}

void Gameplay::UpdateConstructorDisplay(float period) {
    const float built = fleet_.BuildElapsed();
    // With a period of 10 and 4 seconds built, the clock reads 6 seconds left and the fill is 0.4.
    constructor_.ShowClock(FormatSeconds(period - built), built / period, static_cast<float>(engine().Time().deltaTime));
}

}  // namespace nf
