/*
 * Queues a world's enemies, sends them down one at a time and keeps the damage and boss figures.
 * Compose sets complexity_, against which the progress, the boss's health and its health share are
 * measured, so it must run before them. Check drains the queue and reports when the boss is due.
 */
#include "gameplay/Wave.h"

#include <algorithm>
#include <string>

#include "config/ConfigModule.h"
#include "gameplay/Enemy.h"
#include "gameplay/Gameplay.h"
#include "gameplay/SpawnUnit.h"
#include "gameplay/TemplatePaths.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "profile/ProfileModule.h"
#include "values/GameUtils.h"

namespace nf {

namespace {

// At most this many enemies share the field before the next one comes down.
constexpr std::size_t kFieldRoom = 2;

}  // namespace

void Wave::BeginWorld() {
    bossBeaten_ = false;
    bossMode_ = false;
    waiting_.clear();
}

void Wave::Compose(std::int32_t world) {
    waiting_.clear();
    const auto count = static_cast<std::int32_t>(Config::Data().waveCountByWorld.Calculate(world));
    const double complexity = Profile::Data().GetWorldComplexity(world);
    // Each enemy gets an equal part of the health: a complexity of 100 over 5 enemies gives 20
    // each. A count of 0 skips the loop and so the division.
    for (std::int32_t i = 0; i < count; ++i)
        waiting_.push_back({complexity / count, "enemy" + std::to_string(GameUtils::RandomRange(1, 5))});
    damaged_ = 0;
    complexity_ = complexity;
}

bool Wave::Check(bool tutorial) {
    // Two on the field still let a third come down; with three the queue waits.
    if (!waiting_.empty() && enemies_.Count() <= kFieldRoom) {
        const EnemyData next = waiting_.front();
        waiting_.erase(waiting_.begin());
        Spawn(next);
    }
    // Requiring some damage keeps a field that is empty before any fighting from calling the boss.
    return !tutorial && waiting_.empty() && enemies_.Empty() && damaged_ > 0 && !bossBeaten_;
}

Enemy* Wave::Spawn(const EnemyData& data) {
    Enemy* enemy = SpawnUnit<Enemy>(field_, data.templateName, templates::kEnemies);
    if (!enemy) return nullptr;
    enemy->transform().SetPosition({engine::CurrentRandom().Range(field_.Field().Enemy().minX, field_.Field().Enemy().maxX), 25, 0});
    enemy->health = data.health;
    enemy->JoinField(field_);
    enemies_.Add(enemy);
    return enemy;
}

void Wave::DestroyAll() {
    // A copy, because Enemies() returns the list's own view, which does not outlast the change to
    // the list.
    const std::vector<Enemy*> alive = Enemies();
    enemies_.Clear();
    for (Enemy* enemy : alive) field_.engine().Destroy(&enemy->gameObject());
}

Enemy* Wave::Front() const {
    const std::vector<Enemy*>& enemies = Enemies();
    return enemies.empty() ? nullptr : enemies.front();
}

float Wave::Share() const { return bossMode_ ? 1.0f : static_cast<float>(damaged_ / complexity_); }

Enemy* Wave::SpawnBoss(std::int32_t world) {
    bossMode_ = true;
    // Three bosses take turns: world 3 gets boss3 and world 4 gets boss1 again.
    const std::string name = "boss" + std::to_string((world - 1) % 3 + 1);
    Enemy* boss = SpawnUnit<Enemy>(field_, name, templates::kEnemies);
    if (!boss) return nullptr;
    const ProfileData& profile = Profile::Data();
    boss->transform().SetPosition({0, 30, 0});
    // A bossCheat of 0.4 brings the boss in with 60% of the complexity as health, and
    // BossHealthShare then starts at 0.6.
    boss->health = complexity_ * (1 - profile.bossCheat);
    bossTime_ = bossMaxTime_ = static_cast<float>(profile.GetTeamMultiplier(EntityId::ForcePursuitTime) * 30);
    boss->isBoss = true;
    boss->JoinField(field_);
    enemies_.Add(boss);
    return boss;
}

void Wave::BossKilled() {
    bossBeaten_ = true;
    bossMode_ = false;
}

bool Wave::Frozen() const {
    const std::vector<Enemy*>& enemies = Enemies();
    return std::any_of(enemies.begin(), enemies.end(), [](const Enemy* enemy) { return enemy->IsFreeze(); });
}

bool Wave::RunBossClock(float seconds) {
    // Stopping at zero makes the exact comparison below reliable.
    bossTime_ = std::max(0.0f, bossTime_ - seconds);
    const Enemy* boss = Front();
    return bossTime_ == 0 && boss && boss->health > 0;
}

float Wave::BossHealthShare() const {
    const Enemy* boss = Front();
    return boss ? static_cast<float>(boss->health / complexity_) : 0.0f;
}

}  // namespace nf
