#include <algorithm>
#include <string>

#include "config/ConfigModule.h"
#include "framework/GameAssets.h"
#include "framework/Sound.h"
#include "gameplay/Enemy.h"
#include "gameplay/Gameplay.h"
#include "gameplay/Ship.h"
#include "gameplay/TemplatePaths.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "profile/ProfileModule.h"

namespace nf {

namespace {

std::vector<ProfileData::ShipData> FleetRecord(const std::vector<Ship*>& ships) {
    std::vector<ProfileData::ShipData> fleet;
    for (const Ship* ship : ships) fleet.push_back({ship->level, ship->transform().position()});
    return fleet;
}

}  // namespace

Ship* Gameplay::CreateShip(std::int32_t level, engine::Vec3 position) {
    engine::Template made = GameAssets::LoadTemplate(std::to_string(level), templates::kShips);
    if (!made) return nullptr;
    engine::GameObject* object = engine().Instantiate(made, &gameObject());
    Ship* ship = object->GetComponent<Ship>();
    if (!ship) {
        engine().Destroy(object);
        return nullptr;
    }
    object->transform().SetPosition(position);
    ship->level = level;
    ship->JoinField(*this);
    return ship;
}

Ship* Gameplay::SpawnShip(std::int32_t level, engine::Vec3 position) {
    ProfileData& profile = Profile::Data();
    if (level > 1 && profile.shipsReached < level) {
        AddAlert(AlertType::NewShip, level);
        profile.shipsReached = std::max(profile.shipsReached, level);
    }
    Ship* ship = CreateShip(level, position);
    if (!ship) return nullptr;
    profile.UpdateShips(FleetRecord(GetShips()));
    ships_.Add(ship);
    FleetChanged();
    return ship;
}

Ship* Gameplay::RestoreShip(std::int32_t level, engine::Vec3 position) {
    Ship* ship = CreateShip(level, position);
    if (!ship) return nullptr;
    ships_.Add(ship);
    FleetChanged();
    return ship;
}

engine::Vec3 Gameplay::ConstructorWorldPoint() const {
    if (!constructorPoint || !canvas) return transform().position();
    const engine::Vec2 at = engine::ui::MatrixToAncestor(*constructorPoint, canvas->gameObject()).Apply({0, 0});
    return CanvasToWorld(canvas.get(), {at.x, at.y, 0});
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

void Gameplay::RemoveShip(Ship* ship) {
    ships_.Remove(ship);
    Profile::Data().UpdateShips(FleetRecord(GetShips()));
    engine().Destroy(&ship->gameObject());
    FleetChanged();
}

FleetSummary Gameplay::Fleet() const {
    FleetSummary fleet{{}, GetMaxSlots()};
    for (const Ship* ship : GetShips()) fleet.levels.push_back(ship->level);
    return fleet;
}

void Gameplay::FleetChanged() { Publish(MessageId::FleetChanged, Fleet()); }

void Gameplay::Merged(Ship* merged) { Publish(MessageId::ShipMerged, merged); }

std::int32_t Gameplay::GetMaxSlots() const { return tutorial ? 2 : Config::Data().maxShipsOnScreen; }

std::int32_t Gameplay::FresShipsSlots() const { return GetMaxSlots() - static_cast<std::int32_t>(GetShipsCount()); }

bool Gameplay::HaveShipWithLevel(std::int32_t level) const {
    const std::vector<Ship*>& ships = GetShips();
    return std::any_of(ships.begin(), ships.end(), [level](const Ship* s) { return s->level == level; });
}

bool Gameplay::HaveSomethingToMerge() const {
    const std::vector<Ship*>& ships = GetShips();
    for (std::size_t i = 0; i < ships.size(); ++i)
        for (std::size_t j = i + 1; j < ships.size(); ++j)
            if (ships[i]->level == ships[j]->level) return true;
    return false;
}

bool Gameplay::BuyLocked(std::int32_t level) const {
    return FresShipsSlots() == 0 || (FresShipsSlots() == 1 && !HaveShipWithLevel(level));
}

bool Gameplay::NeedUpgradeConstructor() const {
    return (FresShipsSlots() == 0 && !HaveSomethingToMerge()) ||
           (FresShipsSlots() == 1 && !HaveShipWithLevel(Profile::Data().constructorLevel));
}

bool Gameplay::NeedMerge() const {
    if (tutorial) return GetShipsCount() == 2;
    return static_cast<std::int32_t>(GetShipsCount()) >= Profile::Data().MaxShipsOnScreen() && HaveSomethingToMerge();
}

void Gameplay::UpgradeOutdated(std::int32_t constructorLevel) {
    const std::vector<Ship*> snapshot = GetShips();
    for (Ship* ship : snapshot) {
        if (ship->level >= constructorLevel) continue;
        const engine::Vec3 at = ship->transform().position();
        RemoveShip(ship);
        RestoreShip(constructorLevel, at);
        Sound::Play("merge");
        Fx("merge", at);
    }
}

void Gameplay::UpdateConstructionPoint(std::int32_t constructorLevel) {
    UpgradeOutdated(constructorLevel);
    Report("UpgradeConstructor");
    if (constuctionImage) constuctionImage->sprite = GameAssets::LoadSprite("Thumbs\\a" + std::to_string(constructorLevel));
}

void Gameplay::UpdateConstructorTimer() {
    const float dt = static_cast<float>(engine().Time().deltaTime);
    const bool upgrade = NeedUpgradeConstructor(), merge = NeedMerge();
    if (upgrade || merge) {
        if (counterText) counterText->gameObject().SetActive(false);
        if (locked) locked->SetActive(true);
        if (upgrade && upgradeMark) upgradeMark->SetActive(true);
        remainMerge += dt;
        if (remainMerge >= remainMergeMax) {
            if (upgrade) Speech("mentor", "upgradeConstructor", 2);
            if (merge) Speech("mentor", "merge", 2);
            remainMerge = 0;
        }
        return;
    }
    if (counterText) counterText->gameObject().SetActive(true);
    time += dt;
    if (upgradeMark) upgradeMark->SetActive(false);
    if (locked) locked->SetActive(false);
    remainMerge = 0;
    if (time >= MaxTime()) {
        time = 0;
        ReleaseShip(0);
    }
}

void Gameplay::UpdateConstructorDisplay() {
    if (counterText) counterText->text = FormatSeconds(MaxTime() - time);
    if (filled)
        filled->fillAmount = engine::Lerp(filled->fillAmount, time / MaxTime(), static_cast<float>(engine().Time().deltaTime) * 10);
}

}  // namespace nf
