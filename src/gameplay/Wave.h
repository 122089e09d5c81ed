#pragma once
// The enemies of the current world: the wave still waiting to come down, the live enemies,
// the damage dealt to the wave, and the boss with its countdown. The controller owns one and
// says what happens around it (music, splashes, sliders, rewards).
#include <cstdint>
#include <vector>

#include "gameplay/GameplayTypes.h"
#include "gameplay/UnitList.h"

namespace nf {

class Enemy;
class Gameplay;

class Wave {
public:
    explicit Wave(Gameplay& field) : field_(field) {}

    // ---- the wave ----
    // A new world: no boss fight, nothing beaten, nothing waiting yet.
    void BeginWorld();
    // Lines up the world's enemies, sharing its complexity, and resets the damage dealt.
    void Compose(std::int32_t world);
    void ClearWaiting() { waiting_.clear(); }
    const std::vector<EnemyData>& Waiting() const { return waiting_; }
    // Sends the next waiting enemy down while at most two are on the field. True when the
    // wave has been fought away and its boss is due (never during the tutorial).
    bool Check(bool tutorial);
    Enemy* Spawn(const EnemyData& data);

    // ---- the live enemies ----
    const std::vector<Enemy*>& Enemies() const { return enemies_.Live(); }
    // True when `enemy` was on the field.
    bool Remove(const Enemy* enemy) { return enemies_.Remove(enemy); }
    // Lets go of every enemy without destroying it (a retreating boss leaves by itself).
    void Release() { enemies_.Clear(); }
    // Destroys every live enemy.
    void DestroyAll();
    // The enemy at the front of the field, the boss during a boss fight.
    Enemy* Front() const;

    // ---- damage and progress ----
    void AddDamage(double damage) { damaged_ += damage; }
    void ResetDamage() { damaged_ = 0; }
    double Damaged() const { return damaged_; }
    double Complexity() const { return complexity_; }
    // How far the world has come: the share of the wave's complexity dealt, whole in a boss fight.
    float Share() const;

    // ---- the boss ----
    // Enters the boss fight and brings the boss of `world` in; null when it cannot be made.
    Enemy* SpawnBoss(std::int32_t world);
    void BossKilled();
    bool BossMode() const { return bossMode_; }
    bool BossBeaten() const { return bossBeaten_; }
    // True while any enemy holds the field frozen (the boss clock stops).
    bool Frozen() const;
    // Runs the boss clock down by `seconds`; true when it has run out with the boss alive.
    bool RunBossClock(float seconds);
    void SetBossTime(float seconds) { bossTime_ = seconds; }
    float BossTime() const { return bossTime_; }
    float BossMaxTime() const { return bossMaxTime_; }
    float BossHealthShare() const;
    float BossTimeShare() const { return bossTime_ / bossMaxTime_; }

private:
    Gameplay& field_;
    std::vector<EnemyData> waiting_;
    UnitList<Enemy> enemies_;
    double complexity_ = 0;
    double damaged_ = 0;
    bool bossMode_ = false;
    bool bossBeaten_ = false;
    float bossTime_ = 0, bossMaxTime_ = 0;
};

}  // namespace nf
