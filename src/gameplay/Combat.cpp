/*
 * Spawns bullets, effects and labels and reuses them where it can: bullets go through their cache,
 * while Fx and TakeLabel look for an inactive object before making a new one. Showing damage is
 * also bookkeeping, since DamageLabel writes the experience and reports to the wave, whereas
 * GoldLabel only displays. Both label calls end in ShowLabel, which fills the label's model and
 * then populates it.
 */
#include "gameplay/Combat.h"

#include <map>
#include <string>

#include "framework/Common.h"
#include "framework/GameAssets.h"
#include "gameplay/DamageLabel.h"
#include "gameplay/Enemy.h"
#include "gameplay/Gameplay.h"
#include "gameplay/Ship.h"
#include "gameplay/TemplatePaths.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "profile/ProfileModule.h"

namespace nf {

namespace {

// Made once per weapon: ships fire every few frames.
const std::string& BulletTemplatePath(EntityId weapon) {
    // Map entries keep their place when others are added, so the returned reference stays valid.
    static std::map<EntityId, std::string> paths;
    auto [it, made] = paths.try_emplace(weapon);
    if (made) it->second = templates::kBullets + ToString(weapon);
    return it->second;
}

}  // namespace

void Combat::Fire(Ship& source, engine::Vec3 position, EntityId weapon, Enemy& target) {
    BulletModel bullet;
    bullet.position = position;
    bullet.source = &source;
    bullet.speed = 10;
    bullet.wid = weapon;
    bullet.force = source.BulletForce(weapon);
    bullet.targetEnemy = &target;
    bullet.field = &field_;
    bullets_.Create(BulletTemplatePath(weapon), bullet, &field_.gameObject());
}

void Combat::Fx(const std::string& name, engine::Vec3 position) {
    // The first use of a name creates its empty pool here, and the reference lets the new effect
    // below be added to it.
    std::vector<engine::Ref<engine::GameObject>>& pool = effects_[name];
    for (const auto& ref : pool) {
        engine::GameObject* effect = ref.get();
        // An active effect is still playing and a null one is gone, so neither can be taken.
        if (!effect || effect->activeSelf()) continue;
        effect->SetActive(true);
        effect->transform().SetPosition(position);
        return;
    }
    engine::Template effectTemplate = GameAssets::LoadTemplate(name, templates::kEffects);
    // Without a template nothing is shown or pooled, and the next call tries to load it again.
    if (!effectTemplate) return;
    engine::GameObject* effect = field_.engine().Instantiate(effectTemplate, &field_.gameObject());
    effect->transform().SetPosition(position);
    pool.emplace_back(effect);
}

// Switches a hidden label back on or makes a new one, and tells which through `created`, by which
// GoldLabel picks its scale. Returns null when there is no template or the template lacks the
// label component, so callers must check.
DamageLabelView* Combat::TakeLabel(bool& created) {
    created = false;
    for (DamageLabelView* label : labels_.Live())
        if (!label->gameObject().activeSelf()) {
            label->gameObject().SetActive(true);
            return label;
        }
    if (!labelTemplate_) return nullptr;
    auto* label = field_.engine().Instantiate(labelTemplate_, &field_.gameObject())->GetComponent<DamageLabelView>();
    if (label) {
        created = true;
        labels_.Add(label);
    }
    return label;
}

void Combat::DamageLabel(double damage, engine::Vec3 position, bool crit, double hitExperience) {
    engine::Random& random = engine::CurrentRandom();
    const float r1 = random.Range(-2.0f, 2.0f), r2 = random.Range(-2.0f, 2.0f);
    // The first draw shifts y and the second x, each by up to 2 units; swapping the draws would
    // move labels under a seeded generator.
    position = position + engine::Vec3{r2, r1, 0};
    ProfileData& profile = Profile::Data();
    double exp = profile[EntityId::Exp];
    if (hitExperience != 0) exp += hitExperience;
    // With 100 experience, a hit bonus of 1, a multiplier of 2 and 10 damage, the single write
    // stores 100 + 1 + 20 = 121. The multiplier does not apply to the bonus.
    profile.SetItem(EntityId::Exp, exp + profile.GetTeamMultiplier(EntityId::ForceExperience) * damage);
    const engine::Color color = crit ? engine::Color{1, 0.3f, 0.3f, 1} : engine::Color::White();
    bool created = false;
    if (DamageLabelView* label = TakeLabel(created)) ShowLabel(*label, Common::FormatNumber(damage), "", position, color, 1);
    // Kept outside the label's condition, so the wave counts the damage even when no label could
    // be shown.
    field_.GetWave().AddDamage(damage);
}

void Combat::GoldLabel(double money, engine::Vec3 position) {
    bool created = false;
    DamageLabelView* label = TakeLabel(created);
    if (!label) return;
    const engine::Color yellow{1, 0.92f, 0.016f, 1};
    ShowLabel(*label, Common::FormatNumber(money), "<sprite name=Gold>", position, yellow, created ? 1.5f : 1.2f);
}

// The label's model is rewritten in place: a label shown again keeps its text's storage.
void Combat::ShowLabel(DamageLabelView& label, const std::string& number, const char* suffix, engine::Vec3 position,
                       engine::Color color, float scale) {
    DamageLabelModel& model = label.ReusableModel();
    model.text.reserve(DamageLabelView::kTextCapacity);
    model.text.assign(number).append(suffix);
    model.position = position;
    model.color = color;
    model.scale = scale;
    // Must come last: the fields were changed directly in the model, and this makes the label take
    // them up.
    label.Populate();
}

}  // namespace nf
