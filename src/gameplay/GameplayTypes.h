#pragma once
// Plain records shared by the game scene's units.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Promise.h"
#include "values/EntityId.h"

namespace nf {

class Gameplay;
class Ship;
class Enemy;

// What the queue runs for a custom alert; the promise says when it is over.
using AlertAction = std::function<engine::Promise<void>()>;

enum class AlertType : std::int32_t {
    Speech = 0,
    NewLevel = 1,
    NewShip = 2,
    Custom = 3,
    OfflineIncome = 4,
    OpenChest = 5,
    BossAttack = 6,
    RateGame = 7,
    Interstitial = 8,
};

struct Alert {
    AlertType type = AlertType::Custom;
    AlertAction customAction;
    std::any model;
    // A record shared with the alert's view; std::any would put a shared pointer on the heap.
    std::shared_ptr<void> record;
};

struct EnemyData {
    double health = 0;
    std::string templateName;  // under "Enemy\"
};

struct BulletModel {
    float speed = 10;
    EntityId wid = EntityId::None;
    double force = 0;
    engine::Vec3 position;
    engine::Vec3 target;  // not set by the game
    engine::Ref<Ship> source;
    engine::Ref<Enemy> targetEnemy;  // reads as none once the enemy is gone
    engine::Ref<Gameplay> field;     // the controller whose enemies it hunts
};

// What the HUD shows of the fleet, sent with FleetChanged: the level of each live ship in
// fleet order and the number of slots.
struct FleetSummary {
    std::vector<std::int32_t> levels;
    std::int32_t slots = 0;
};

struct DamageLabelModel {
    std::string text;
    engine::Vec3 position;
    engine::Color color = engine::Color::White();
    float scale = 1;
};

}  // namespace nf
