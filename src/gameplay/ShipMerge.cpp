/*
 * Turns two nearby ships of equal level into one of the next level, and lets the main ship release
 * level 1 ships on a timer. LookForMergePartner picks a partner, MergeAt locks both ships and
 * slides them to their midpoint, and the swap happens once both slides have finished. The merging
 * flag set by MergeAt is what CanMergeWith reads, so a ship already sliding is not picked again.
 */
#include <memory>
#include <vector>

#include "config/ConfigModule.h"
#include "framework/Sound.h"
#include "gameplay/Gameplay.h"
#include "gameplay/Ship.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "profile/ProfileModule.h"

namespace nf {

bool Ship::CanMergeWith(const Ship& other) const {
    // With a maxShipLevel of 10, two ships of level 9 still merge into a 10, but two of level 10
    // do not.
    return &other != this && !other.merging && other.level == level && level < Config::Data().maxShipLevel;
}

// Takes the first match in the field's order, not the nearest, and returns after it. The ship must
// have joined a field.
void Ship::LookForMergePartner() {
    Gameplay& gameplay = *Field();
    const engine::Vec3 here = transform().position();
    for (Ship* other : gameplay.GetShips()) {
        if (!CanMergeWith(*other)) continue;
        const engine::Vec3 there = other->transform().position();
        if (engine::Vec3::Distance(here, there) >= MERGE_DISTANCE) continue;
        Sound::Play("merge");
        Profile::Data().RegisterStatistics(EntityId::Merge, 1);
        const engine::Vec3 point = (here + there) * 0.5f;
        // Checked handles, because either ship or the field may be destroyed while the slide runs.
        engine::Ref<Ship> self(this), partner(other);
        engine::Ref<Gameplay> field(&gameplay);
        const std::int32_t mergedLevel = level + 1;
        engine::All(std::vector<engine::Promise<void>>{MergeAt(point), other->MergeAt(point)}).Then([self, partner, field, mergedLevel, point] {
            Gameplay* g = field.get();
            if (!g) return;
            Ship* merged = g->SpawnShip(mergedLevel, point);
            if (self) g->RemoveShip(self.get());
            if (partner) g->RemoveShip(partner.get());
            g->Merged(merged);
        });
        gameplay.Fx("merge", point);
        return;
    }
}

engine::Promise<void> Ship::MergeAt(engine::Vec3 point) {
    merging = true;
    for (engine::Collider2D* collider : colliders) collider->SetEnabled(false);
    dragging = false;
    DragChanged();
    return ToPromise(MergeMove(point));
}

// Interpolates from a fixed start, so the speed is even. The clamp makes the last step land
// exactly on the point: a 0.05 second slide in steps of 0.02 goes to 0.4, 0.8 and then 1 of the
// way.
engine::Routine Ship::MergeMove(engine::Vec3 point) {
    float t = 0;
    const engine::Vec3 start = transform().position();
    for (;;) {
        if (t >= kMergeSeconds) co_return;
        t += static_cast<float>(engine().Time().fixedDeltaTime);
        transform().SetPosition(engine::Vec3::Lerp(start, point, engine::Clamp01(t / kMergeSeconds)));
        co_await engine::WaitForFixedUpdate{};
    }
}

void MainShip::Start() { Release(); }

void MainShip::Update() {
    const auto dt = static_cast<float>(engine().Time().deltaTime);
    time += dt;
    if (time >= maxTime) {
        time = 0;
        Release();
    }
    // The bar trails the timer instead of jumping, so after a release it eases back down.
    if (filled) filled->fillAmount = engine::Lerp(filled->fillAmount, time / maxTime, dt);
}

void MainShip::Release() {
    Sound::Play("launch");
    if (Gameplay* gameplay = Field()) gameplay->SpawnShip(1, transform().position());
}

}  // namespace nf
