/*
 * Settles what shots, deaths and abilities do to the field and the profile. FireBullet aims at the
 * closest living enemy and is also what the drones ability uses for each ship. Died takes an enemy
 * out of the wave, then either reports a boss or pays gold for an ordinary kill.
 */
#include <cmath>
#include <string>
#include <vector>

#include "config/ConfigModule.h"
#include "framework/Sound.h"
#include "gameplay/Bullet.h"
#include "gameplay/Enemy.h"
#include "gameplay/Gameplay.h"
#include "gameplay/Ship.h"
#include "gameplay/TemplatePaths.h"
#include "gameplay/Weapons.h"
#include "platform/GameObject.h"
#include "profile/ProfileModule.h"

namespace nf {

void Gameplay::FireBullet(Ship& model, engine::Vec3 position, EntityId weaponId) {
    // Aimed from the ship's own position, not from the bullet's start; with no living enemy there
    // is neither sound nor bullet.
    Enemy* target = GetClosestEnemy(model.transform().position());
    if (!target) return;
    Sound::Play("shot");
    combat_.Fire(model, position, weaponId, *target);
}

void Gameplay::Died(SpaceObject& obj) {
    auto* enemy = dynamic_cast<Enemy*>(&obj);
    if (!enemy) return;
    wave_.Remove(enemy);
    // Both conditions are needed: an enemy marked as boss outside boss mode is paid like any
    // other.
    if (wave_.BossMode() && enemy->isBoss) world_.BossKilled();
    else DiedInWave(*enemy);
}

void Gameplay::DiedInWave(Enemy& enemy) {
    ProfileData& profile = Profile::Data();
    const ConfigData& config = Config::Data();
    const std::int32_t world = profile.world;
    // Truncated after the multiplier: 100 gold over 8 enemies at 1.5 is 18.75, so 18 is paid.
    const double gold = std::trunc(config.waveGold.Calculate(world) / config.waveCountByWorld.Calculate(world) *
                                   profile.GetTeamMultiplier(EntityId::ForceEnemyGold));
    GoldLabel(gold, enemy.transform().position());
    AddMoney(gold);
    profile.RegisterStatistics(EntityId::Enemy, 1);
}

void Gameplay::ExecuteAbility(const WeaponData& wd) {
    ProfileData& profile = Profile::Data();
    // Reset before the effect, so the ability counts as used even when no enemy is there.
    profile.cooldown[wd.id] = 0;
    profile.RegisterStatistics(wd.id, 1);
    const double factor = Calc(wd.damage, WeaponLevel(wd.id));
    switch (wd.id) {
        case EntityId::Bomb: {
            Sound::Play("bomb");
            Fx("bomb", {0, 5, 0});
            const double damage = profile.TimeForce() * factor * profile.GetTeamMultiplier(EntityId::ForceAbilityDamage);
            // Iterates a copy because a kill takes its enemy out of the wave through Died; the
            // Refs let the loop skip enemies already gone.
            const std::vector<engine::Ref<Enemy>> snapshot(Enemies().begin(), Enemies().end());
            for (const engine::Ref<Enemy>& enemy : snapshot) {
                if (!enemy) continue;
                DamageLabel(enemy->Damage(damage), transform().position(), false);
            }
            break;
        }
        case EntityId::Freeze:
            Sound::Play("freeze");
            for (Enemy* enemy : Enemies()) Fx("freeze", enemy->transform().position());
            break;
        case EntityId::Drones: {
            Sound::Play("drones");
            const std::vector<Ship*> fleet = GetShips();
            for (Ship* ship : fleet) FireBullet(*ship, ship->transform().position(), EntityId::Drones);
            break;
        }
        case EntityId::Enforce: Sound::Play("enforce"); break;
        default: break;
    }
}

}  // namespace nf
