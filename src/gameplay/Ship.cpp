/*
 * Runs a ship from frame to frame: its weapon clocks fire bullets through the field, and it drifts
 * away from its closest neighbour unless the player is dragging it. The pointer handlers move and
 * scale it and tell the fleet when a drag starts or ends, which in turn drives the merge hint on
 * the other ships. InitWeapons must run before any clock exists, and runs again whenever weapon
 * levels change.
 */
#include "gameplay/Ship.h"

#include <cmath>
#include <string>

#include "config/ConfigModule.h"
#include "framework/GameAssets.h"
#include "framework/Sound.h"
#include "gameplay/Enemy.h"
#include "gameplay/Gameplay.h"
#include "gameplay/TemplatePaths.h"
#include "gameplay/Weapons.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RichText.h"
#include "profile/ProfileModule.h"

namespace nf {

void ShipNumber::Populate() {
    // The model is itself a pointer to a ship, so both the model and the ship it points to are
    // checked.
    if (Ship* const* ship = Model(); ship && *ship && text) text->text = std::to_string((*ship)->level);
}

// The bullet leaves from the muzzle's own position, whereas Ship::Fire uses the ship's.
void FirePoint::Fire(EntityId wid) {
    Ship* const* ship = Model();
    Gameplay* gameplay = ship && *ship ? (*ship)->Field() : nullptr;
    if (gameplay) gameplay->FireBullet(**ship, transform().position(), wid);
}

void Ship::Awake() {
    SpaceObject::Awake();
    // Kept as the base for every later scaling, so repeated drags and taps don't add up.
    initialScale = transform().localScale();
    shipNumber = gameObject().GetComponentInChildren<ShipNumber>(true);
    if (auto* sprite = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true)) {
        body = sprite;
        // The merge hint tints the sprite, and this is the colour it goes back to.
        bodyColor = sprite->color;
    }
    firePoints = gameObject().GetComponentsInChildren<FirePoint>(true);
    if (engine::Template effect = GameAssets::LoadTemplate("enforce", templates::kEffects)) {
        engine::GameObject* made = engine().Instantiate(effect, &gameObject());
        made->transform().SetLocalPosition({0, 0, 0});
        enforce = made;
    }
}

void Ship::Start() {
    InitWeapons();
    Subscribe(MessageId::WeaponUpgrade, [this](const std::any&) { InitWeapons(); });
    // A ship that listened before the weapons screen did hears WeaponUpgrade while the level is
    // still the old one; the screen announces the raised level with UpdateAbilities.
    Subscribe(MessageId::UpdateAbilities, [this](const std::any&) { InitWeapons(); });
    for (FirePoint* point : firePoints) point->Populate(ModelObject(this));
    if (shipNumber) shipNumber->Populate(ModelObject(this));
}

void Ship::Update() {
    Gameplay* gameplay = Field();
    // A pause stops the whole update, so the clocks don't build up shots meanwhile.
    if (!gameplay || gameplay->Paused()) return;
    if (enforce) enforce->SetActive(IsEnforce());
    const auto dt = static_cast<float>(engine().Time().deltaTime);
    RunFiringClocks(dt);
    ShowMergeHint(*gameplay);
    // A dragged ship gets its position from OnDrag, so drifting here would pull it away from the
    // pointer.
    if (dragging && !merging) {
        LookForMergePartner();
        return;
    }
    if (!dragging) DriftApart(dt);
}

void Ship::RunFiringClocks(float dt) {
    // Rage speeds up time for the clocks instead of changing their periods: at a rate of 2, a
    // frame of 0.02 s counts as 0.04 s.
    const double rate = IsRage() ? WeaponDamage(EntityId::Rage) : 1.0;
    for (auto& [weapon, clock] : bulletProducers) {
        clock.Update(rate * dt);
        if (clock.produced > 0) {
            Fire(weapon);
            clock.produced = 0;  // several periods in one frame still give one shot
        }
    }
}

// Heads for a point two units away from the closest neighbour and covers a fraction dt of the way
// each frame. With the ship at x = 0 and the neighbour at x = 1, the goal is x = -2, and a frame
// of 0.02 s moves it to -0.04, provided the field doesn't correct the goal. Clamp01 keeps a very
// long frame from overshooting.
void Ship::DriftApart(float dt) {
    Gameplay& gameplay = *Field();
    EaseScale(dt * 15);
    const engine::Vec2 at = transform().position().xy();
    const engine::Vec2 away = (gameplay.ClosestPoint(*this) - at).Normalized();
    const engine::Vec3 goal = gameplay.CorrectPlayerPosition(engine::Vec3(at - away * 2));
    const engine::Vec3 next = engine::Vec3::Lerp(engine::Vec3(at), goal, engine::Clamp01(dt));
    transform().SetPosition({next.x, next.y, 0});
}

void Ship::ShowMergeHint(const Gameplay& gameplay) {
    const Ship* held = gameplay.GetFleet().Held();
    // Set before the check for a sprite, so MergeHinted() is right even for a ship without one.
    mergeHinted = held && held != this && held->CanMergeWith(*this);
    if (!body) return;
    if (!mergeHinted) {
        body->color = bodyColor;
        return;
    }
    // A green pulse: the partners stand out from the rest of the fleet.
    const float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(engine().Time().time) * 8);
    // The pulse runs from 0 to 1, so the mix stays between 0.5 and 0.9: the tint is visible
    // throughout but never complete. The alpha is the sprite's own.
    body->color = engine::Lerp(bodyColor, engine::Color{0.45f, 1, 0.45f, bodyColor.a}, 0.5f + 0.4f * pulse);
}

engine::Vec3 Ship::PointerWorld(const engine::PointerEventData& event) const {
    const engine::Camera* camera = engine::Camera::Main();
    const engine::Vec3 world = camera ? camera->ScreenToWorldPoint({event.position.x, event.position.y, 0})
                                      : event.worldPosition;
    return {world.x, world.y, 0};
}

void Ship::OnBeginDrag(engine::PointerEventData& event) {
    if (merging) return;
    dragging = true;
    // The flag is changed before the fleet is told, here and in OnEndDrag, so the fleet can read
    // the new state.
    DragChanged();
    Sound::Play("drag");
    targetScale = initialScale * 1.2f;
    // Keeps the grabbed spot under the pointer. A ship at x = 2 grabbed at 1.5 gets an offset of
    // 0.5, and moving the pointer to 3 asks for x = 3.5.
    _offsetToMouse = transform().position() - PointerWorld(event);
}

void Ship::OnDrag(engine::PointerEventData& event) {
    if (merging) return;
    targetScale = initialScale * 1.2f;
    // The scale is eased here because DriftApart, which does it otherwise, doesn't run during a
    // drag.
    EaseScale(static_cast<float>(engine().Time().deltaTime) * 15);
    if (Gameplay* gameplay = Field())
        transform().SetPosition(gameplay->CorrectPlayerPosition(PointerWorld(event) + _offsetToMouse));
}

// Unlike the other drag handlers this one doesn't stop for a merge, so a drag that ends during one
// still clears the flag and informs the fleet.
void Ship::OnEndDrag(engine::PointerEventData&) {
    dragging = false;
    DragChanged();
    Sound::Play("drop");
    Publish(MessageId::ShipDropped, this);
    targetScale = initialScale;
    _offsetToMouse = {0, 0, 0};
}

void Ship::OnPointerClick(engine::PointerEventData&) {
    // One step towards the larger size, then the target goes back to normal, which gives a short
    // pop that DriftApart eases out.
    targetScale = initialScale * 1.2f;
    EaseScale(static_cast<float>(engine().Time().deltaTime) * 15);
    targetScale = initialScale;
    Publish(MessageId::ShipForcedFire);
    // Pushes every clock forward by 0.6 s. No bullet is fired here; any shot this completes goes
    // out on the ship's next update.
    for (auto& [weapon, clock] : bulletProducers) clock.Update(kTapPush);
}

// Adds up the damage of all ship weapons the player owns, then scales the sum by the ship's level.
// Firing rates and Enforce play no part.
double Ship::Force() const {
    double sum = 0;
    for (const WeaponData& wd : Config::Data().weapons)
        if (wd.type == WeaponType::InShip && WeaponLevel(wd.id) > 0) sum += Calc(wd.damage, WeaponLevel(wd.id));
    return sum * Config::Data().shipForceByShipLevel.Calculate(level);
}

// The damage of one bullet of one weapon, with the Enforce factor applied while that ability runs.
double Ship::BulletForce(EntityId wid) const {
    const double base = Calc(RequireWeapon(wid).damage, WeaponLevel(wid));
    const double enforceFactor = IsEnforce() ? WeaponDamage(EntityId::Enforce) : 1.0;
    return base * enforceFactor * Config::Data().shipForceByShipLevel.Calculate(level);
}

// Only the period is overwritten, so a clock keeps its progress through an upgrade. A frequency of
// 4 gives a period of 0.25 s. Weapons at level 0 get no clock and so never fire from
// RunFiringClocks.
void Ship::InitWeapons() {
    for (const WeaponData& wd : Config::Data().weapons) {
        const std::int32_t weaponLevel = WeaponLevel(wd.id);
        if (wd.type != WeaponType::InShip || weaponLevel <= 0) continue;
        bulletProducers[wd.id].period = 1.0 / Calc(wd.freq, weaponLevel);
    }
}

void Ship::Fire(EntityId weaponId) {
    Gameplay* gameplay = Field();
    // A shot refused here is lost, not postponed, since RunFiringClocks clears the count either
    // way.
    if (!gameplay || gameplay->Paused() || !gameplay->CanFire()) return;
    gameplay->FireBullet(*this, transform().position(), weaponId);
}

void Ship::DragChanged() {
    if (Gameplay* gameplay = Field()) gameplay->GetFleet().DragChanged();
}

// An ability counts as active as long as its progress in the profile is above zero, so it applies
// to all ships at once.
bool Ship::IsEnforce() { return Profile::Data().abilityProgress[EntityId::Enforce] > 0; }
bool Ship::IsRage() { return Profile::Data().abilityProgress[EntityId::Rage] > 0; }

}  // namespace nf
