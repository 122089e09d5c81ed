#include <algorithm>
#include <cmath>
#include <limits>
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

namespace {

// The nearest of the candidates offered, by the distance the field's drift has always used
// (Vec2/Vec3::Distance). Every unit asks it about every other unit each frame, so a candidate
// is first tested by its squared distance: the square root is monotone and correctly
// rounded, so one whose square is not below the best's cannot be nearer, and the root is
// taken only for those that may be. Same candidates, same winner, ties to the first.
class Nearest {
public:
    explicit Nearest(engine::Vec2 fallback) : best_(fallback) {}
    void Offer(engine::Vec2 candidate, engine::Vec2 from) {
        const engine::Vec2 d = candidate - from;
        Consider(candidate, d.x * d.x + d.y * d.y);
    }
    void Offer(engine::Vec3 candidate, engine::Vec3 from) {
        const engine::Vec3 d = candidate - from;
        Consider(candidate.xy(), d.x * d.x + d.y * d.y + d.z * d.z);
    }
    engine::Vec2 Best() const { return best_; }

private:
    void Consider(engine::Vec2 candidate, float squared) {
        if (squared >= bestSquared_) return;
        const float distance = std::sqrt(squared);
        if (distance < bestDistance_) bestDistance_ = distance, bestSquared_ = squared, best_ = candidate;
    }
    engine::Vec2 best_;
    float bestDistance_ = FieldBox::kFloatMax;
    float bestSquared_ = std::numeric_limits<float>::infinity();
};

void OfferEdges(Nearest& nearest, const FieldBox& outer, engine::Vec2 s) {
    for (engine::Vec2 edge : {engine::Vec2{s.x, outer.minY}, engine::Vec2{s.x, outer.maxY}, engine::Vec2{outer.minX, s.y},
                              engine::Vec2{outer.maxX, s.y}})
        nearest.Offer(edge, s);
}

}  // namespace

engine::Vec2 Gameplay::ClosestPoint(const Ship& origin) const {
    const engine::Vec3 s = origin.transform().position();
    Nearest nearest(s.xy());
    if (CorrectPlayerOPosition(s) == s) OfferEdges(nearest, field_.PlayerOuter(), s.xy());
    for (const Ship* other : GetShips())
        if (other != &origin) nearest.Offer(other->transform().position(), s);
    return nearest.Best();
}

engine::Vec2 Gameplay::EnemyClosestPoint(const Enemy& origin) const {
    const engine::Vec3 s = origin.transform().position();
    Nearest nearest(s.xy());
    OfferEdges(nearest, field_.EnemyOuter(), s.xy());
    for (const Enemy* other : Enemies())
        if (other != &origin) nearest.Offer(other->transform().position(), s);
    return nearest.Best();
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
