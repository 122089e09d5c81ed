#pragma once
// What the fight leaves on the field: the bullet pool, the pooled effects and the floating
// damage and gold labels. The controller owns one; the damage a label shows counts towards
// the wave and the player's experience.
#include <string>
#include <vector>

#include "framework/ObjectCache.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/UnitList.h"
#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "values/EntityId.h"
#include "values/HashTable.h"

namespace nf {

class DamageLabel;
class Enemy;
class Gameplay;
class Ship;
// The label view, named apart from the commands that show one.
using DamageLabelView = DamageLabel;

class Combat {
public:
    explicit Combat(Gameplay& field) : field_(field) {}

    // ---- bullets ----
    // A bullet of `weapon` from `source` at `position`, towards `target`.
    void Fire(Ship& source, engine::Vec3 position, EntityId weapon, Enemy& target);
    // Returns every bullet to its pool.
    void ClearBullets() { bullets_.Clear(); }
    const ObjectCache<BulletModel>& Bullets() const { return bullets_; }
    ObjectCache<BulletModel>& Bullets() { return bullets_; }

    // ---- effects ----
    // Plays the effect `name` at `position`, reusing one that has finished.
    void Fx(const std::string& name, engine::Vec3 position);

    // ---- labels ----
    void SetLabelTemplate(engine::Template label) { labelTemplate_ = std::move(label); }
    // Shows `damage` near `position`, and credits it to the wave and the experience.
    void DamageLabel(double damage, engine::Vec3 position, bool crit) { DamageLabel(damage, position, crit, 0); }
    // The same for a hit that earned `hitExperience` of its own first: the experience is
    // added in that order but written once, so its listeners hear of it once per hit.
    void DamageLabel(double damage, engine::Vec3 position, bool crit, double hitExperience);
    void GoldLabel(double money, engine::Vec3 position);

private:
    DamageLabelView* TakeLabel(bool& created);
    static void ShowLabel(DamageLabelView& label, const std::string& number, const char* suffix, engine::Vec3 position,
                          engine::Color color, float scale);

    Gameplay& field_;
    ObjectCache<BulletModel> bullets_;
    HashTable<std::string, std::vector<engine::Ref<engine::GameObject>>> effects_;
    engine::Template labelTemplate_;
    UnitList<DamageLabelView> labels_;
};

}  // namespace nf
