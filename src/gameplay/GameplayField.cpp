#include <algorithm>
#include <string>

#include "gameplay/Enemy.h"
#include "gameplay/Gameplay.h"
#include "gameplay/Ship.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RichText.h"
#include "profile/ProfileModule.h"

namespace nf {

namespace {

struct WorldBox {
    engine::Vec3 lo, hi;
};

// The rectangle's corners through the canvas to the world, as the camera sees them now.
WorldBox ToWorld(const engine::ui::Canvas* canvas, const engine::GameObject& node) {
    const engine::Rect r = node.transform().rect();
    const engine::GameObject& root = canvas->gameObject();
    const engine::Vec2 at = engine::ui::MatrixToAncestor(node, root).Apply({0, 0});
    return {Common::CanvasToWorld(canvas, {r.xMin() + at.x, r.yMin() + at.y, 0}),
            Common::CanvasToWorld(canvas, {r.xMax() + at.x, r.yMax() + at.y, 0})};
}

float Clamp(float value, float lo, float hi) { return std::min(hi, std::max(lo, value)); }

}  // namespace

engine::Routine Gameplay::FindBounds() {
    // The canvas takes the screen's size when the first frame is drawn; measure after it.
    co_await engine::WaitForFixedUpdate{};
    while (!playerBounds || !enemyBounds || !canvas || playerBounds->transform().rect().width == 0)
        co_await engine::WaitForFixedUpdate{};
    const WorldBox player = ToWorld(canvas.get(), *playerBounds);
    minX = player.lo.x, minY = player.lo.y, maxX = player.hi.x, maxY = player.hi.y;
    OminX = minX - kOutset, OminY = minY - kOutset, OmaxX = maxX + kOutset, OmaxY = maxY + kOutset;
    const WorldBox enemy = ToWorld(canvas.get(), *enemyBounds);
    eminX = enemy.lo.x, eminY = enemy.lo.y, emaxX = enemy.hi.x, emaxY = enemy.hi.y;
    OeminX = eminX - kOutset, OeminY = eminY - kOutset, OemaxX = emaxX + kOutset, OemaxY = emaxY + kOutset;
    Init();
}

engine::Vec3 Gameplay::CorrectPlayerPosition(engine::Vec3 p) const {
    return {Clamp(p.x, minX, maxX), Clamp(p.y, minY, maxY), 0};
}
engine::Vec3 Gameplay::CorrectPlayerOPosition(engine::Vec3 p) const {
    return {Clamp(p.x, OminX, OmaxX), Clamp(p.y, OminY, OmaxY), 0};
}
engine::Vec3 Gameplay::CorrectEnemyPosition(engine::Vec3 p) const {
    return {Clamp(p.x, eminX, emaxX), Clamp(p.y, eminY, emaxY), 0};
}

engine::Vec2 Gameplay::ClosestPoint(const Ship& origin) const {
    const engine::Vec3 s = origin.transform().position();
    engine::Vec2 best = s.xy();
    float bestDistance = kFloatMax;
    auto consider = [&](engine::Vec2 candidate, float distance) {
        if (distance < bestDistance) bestDistance = distance, best = candidate;
    };
    if (CorrectPlayerOPosition(s) == s) {
        for (engine::Vec2 edge : {engine::Vec2{s.x, OminY}, engine::Vec2{s.x, OmaxY}, engine::Vec2{OminX, s.y},
                                  engine::Vec2{OmaxX, s.y}})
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
    float bestDistance = kFloatMax;
    auto consider = [&](engine::Vec2 candidate, float distance) {
        if (distance < bestDistance) bestDistance = distance, best = candidate;
    };
    for (engine::Vec2 edge : {engine::Vec2{s.x, OeminY}, engine::Vec2{s.x, OemaxY}, engine::Vec2{OeminX, s.y},
                              engine::Vec2{OemaxX, s.y}})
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
    float bestDistance = kFloatMax;
    for (Enemy* enemy : Enemies()) {
        if (enemy->Dead()) continue;
        const float d = std::abs(enemy->transform().position().x - pos.x);
        if (!best || d < bestDistance) best = enemy, bestDistance = d;
    }
    return best;
}

void Gameplay::CheckEnemies() {
    if (wave_.Check(tutorial)) StartBoss(Profile::Data().world);
}

}  // namespace nf
