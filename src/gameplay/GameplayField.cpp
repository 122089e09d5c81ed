#include <algorithm>
#include <string>

#include "gameplay/Enemy.h"
#include "gameplay/Gameplay.h"
#include "gameplay/Ship.h"
#include "platform/GameObject.h"
#include "profile/ProfileModule.h"

namespace nf {

engine::Routine Gameplay::FindBounds() {
    // The canvas takes the screen's size when the first frame is drawn; measure after it.
    co_await engine::WaitForFixedUpdate{};
    while (!field_.Measure()) co_await engine::WaitForFixedUpdate{};
    Init();
}

engine::Vec3 Gameplay::CorrectPlayerPosition(engine::Vec3 p) const { return field_.Player().Clamp(p); }
engine::Vec3 Gameplay::CorrectPlayerOPosition(engine::Vec3 p) const { return field_.PlayerOuter().Clamp(p); }
engine::Vec3 Gameplay::CorrectEnemyPosition(engine::Vec3 p) const { return field_.Enemy().Clamp(p); }

engine::Vec2 Gameplay::ClosestPoint(const Ship& origin) const {
    const engine::Vec3 s = origin.transform().position();
    engine::Vec2 best = s.xy();
    float bestDistance = FieldBox::kFloatMax;
    auto consider = [&](engine::Vec2 candidate, float distance) {
        if (distance < bestDistance) bestDistance = distance, best = candidate;
    };
    const FieldBox& outer = field_.PlayerOuter();
    if (CorrectPlayerOPosition(s) == s) {
        for (engine::Vec2 edge : {engine::Vec2{s.x, outer.minY}, engine::Vec2{s.x, outer.maxY}, engine::Vec2{outer.minX, s.y},
                                  engine::Vec2{outer.maxX, s.y}})
            consider(edge, engine::Vec2::Distance(edge, s.xy()));
    }
    for (const Ship* other : GetShips()) {
        if (other == &origin) continue;
        const engine::Vec3 o = other->transform().position();
        consider(o.xy(), engine::Vec3::Distance(o, s));
    }
    return best;
}

engine::Vec2 Gameplay::EnemyClosestPoint(const Enemy& origin) const {
    const engine::Vec3 s = origin.transform().position();
    engine::Vec2 best = s.xy();
    float bestDistance = FieldBox::kFloatMax;
    auto consider = [&](engine::Vec2 candidate, float distance) {
        if (distance < bestDistance) bestDistance = distance, best = candidate;
    };
    const FieldBox& outer = field_.EnemyOuter();
    for (engine::Vec2 edge : {engine::Vec2{s.x, outer.minY}, engine::Vec2{s.x, outer.maxY}, engine::Vec2{outer.minX, s.y},
                              engine::Vec2{outer.maxX, s.y}})
        consider(edge, engine::Vec2::Distance(edge, s.xy()));
    for (const Enemy* other : Enemies()) {
        if (other == &origin) continue;
        const engine::Vec3 o = other->transform().position();
        consider(o.xy(), engine::Vec3::Distance(o, s));
    }
    return best;
}

Enemy* Gameplay::GetClosestEnemy(engine::Vec3 pos) const {
    Enemy* best = nullptr;
    float bestDistance = FieldBox::kFloatMax;
    for (Enemy* enemy : Enemies()) {
        if (enemy->Dead()) continue;
        const float d = std::abs(enemy->transform().position().x - pos.x);
        if (!best || d < bestDistance) best = enemy, bestDistance = d;
    }
    return best;
}

void Gameplay::CheckEnemies() {
    if (wave_.Check(tutorial_.Running())) StartBoss(Profile::Data().world);
}

}  // namespace nf
