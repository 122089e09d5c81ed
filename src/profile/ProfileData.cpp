#include "profile/ProfileData.h"

#include "config/ConfigData.h"
#include "profile/AttentionInputs.h"
#include "profile/AttentionPaths.h"
#include "profile/ProfileHost.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace nf {
namespace {

// The marks are rebuilt on every resource change (each hit's experience among them), so the
// rebuild compares before it writes and takes its prices straight from the formulas: a frame
// in which no mark changes allocates nothing.
using Marks = std::vector<std::pair<const std::string*, bool>>;

const std::string kStarport = attention::kStarport, kQuest = attention::kQuest, kWeapon = attention::kWeapon,
                  kSkill = attention::kSkill, kConstructor = attention::kConstructor;

// "group.Name", made once per group and id.
const std::string& MarkKey(const std::string& group, EntityId id) {
    static std::map<std::pair<const std::string*, EntityId>, std::string> keys;
    auto [it, made] = keys.try_emplace({&group, id});
    if (made) it->second = attention::Path(group, ToString(id));
    return it->second;
}

void Mark(Marks& marks, const std::string& group, EntityId id) {
    if (std::none_of(marks.begin(), marks.end(), [&](const auto& m) { return m.first == &group; })) marks.emplace_back(&group, true);
    marks.emplace_back(&MarkKey(group, id), true);
}

AttentionInputs& Inputs() {
    static AttentionInputs inputs;  // main thread only, as the profile
    return inputs;
}

// IsEnough for one entry of a price; the comparison is noted for the next rebuild's skip.
bool Holds(const BaseProfileData& held, EntityId id, double amount) {
    if (id == EntityId::Time) return true;
    const double amountHeld = held[id];
    Inputs().NoteAmount(id, amountHeld, amount);
    return !(amountHeld < amount);
}

bool HoldsAll(const BaseProfileData& held, const ResourcesFormula& price, double x) {
    for (const auto& [id, formula] : price)
        if (!Holds(held, id, static_cast<double>(formula.CalculateRound(x)))) return false;
    return true;
}

bool SameKeys(const MarkTable& current, const Marks& wanted) {
    if (current.size() != wanted.size()) return false;
    std::size_t i = 0;
    for (const auto& [key, value] : std::as_const(current))
        if (key != *wanted[i++].first) return false;
    return true;
}

// Makes `marks` hold `wanted`, in order, writing only what differs: marks that stay as they
// were keep their stamp, and the views that show them look nothing up again.
void Keep(MarkTable& marks, const Marks& wanted) {
    if (!SameKeys(marks, wanted)) {
        marks.Clear();
        for (const auto& [key, value] : wanted) marks.Set(*key, value);
        return;
    }
    std::size_t i = 0;
    for (const auto& [key, value] : std::as_const(marks)) {
        if (value != wanted[i].second) marks.Set(key, wanted[i].second);  // a value flipped (the constructor's)
        ++i;
    }
}

}  // namespace

void ProfileData::UpdateAttentions() {
    RebuildAttentions();
    ProfileHost::Publish(ProfileMessage::AttentionUpdate);
}

bool ProfileData::CanPayWeaponUpdate(const WeaponData& weapon) const {
    if (!weapon.price || !weapon.parts) {
        Inputs().NoteUnboundedAmounts();
        return IsEnough(GetWeaponUpdatePrice(weapon.id));  // names what is missing
    }
    const std::int32_t level = GetWeaponLevel(weapon.id);
    // The parts entry replaces the price entry when both are the weapon's own id.
    if (weapon.priceEntity != weapon.id && !Holds(*this, weapon.priceEntity, static_cast<double>(weapon.price->CalculateRound(level))))
        return false;
    return Holds(*this, weapon.id, static_cast<double>(weapon.parts->CalculateRound(level + 1)));
}

void ProfileData::RebuildAttentions() {
    AttentionInputs& inputs = Inputs();
    if (inputs.Unchanged(*this, HeldResources(), attentions.Stamp())) return;
    inputs.StartNoting();
    const ConfigData& config = ProfileHost::Config();
    static Marks wanted;
    wanted.clear();
    if (!watchedSpaceport && !IsEntityLocked(EntityId::Starport)) wanted.emplace_back(&kStarport, true);
    for (const QuestConfig& quest : config.quests)
        if (IsQuestCompleted(quest.id)) Mark(wanted, kQuest, quest.id);
    for (const WeaponData& weapon : config.weapons)
        if (CanPayWeaponUpdate(weapon)) Mark(wanted, kWeapon, weapon.id);
    for (const SkillConfig& skill : config.skills)
        if (HoldsAll(*this, skill.price, skillLevels.Get(skill.id, 0) + 1)) Mark(wanted, kSkill, skill.id);
    wanted.emplace_back(&kConstructor, Holds(*this, EntityId::Gold, config.constuctorPriceLevel.Calculate(constructorLevel)));
    Keep(attentions, wanted);
    inputs.Take(*this, HeldResources(), attentions.Stamp());
}

bool ProfileData::CheckAttention(const std::string& path) const { return attentions.Get(path, false); }

void ProfileData::SetLanguage(const std::string& language) {
    currentLanguage = language;
    ProfileHost::SetTranslationLanguage(language);
    ProfileHost::Publish(ProfileMessage::SwitchLanguage);
    ProfileHost::Publish(ProfileMessage::GlobalUpdate);
}

void ProfileData::SetNumberNotation(NumberNotation notation) {
    numberNotation = static_cast<std::int32_t>(notation);
    GameUtils::SetNumberNotation(notation);
    ProfileHost::Publish(ProfileMessage::GlobalUpdate);
}

void ProfileData::Migrate() {
    BaseProfileData::Migrate();
    GameUtils::SetNumberNotation(static_cast<NumberNotation>(numberNotation));
    if (skillLevels.Get(EntityId::None, 0) == 0) skillLevels.Set(EntityId::None, 1);
    if (!currentLanguage.empty()) return;
    const std::string* code = ConfigData::Languages().Find(ProfileHost::SystemLanguage());
    SetLanguage(code ? *code : std::string("en-US"));
}

void ProfileData::ResetGame(const ProfileData& previous) {
    introPassed = previous.introPassed;
    ships.push_back(ShipData{.level = 1, .position = {}});
    lastOnline = static_cast<double>(GameUtils::GetCurrentTimestamp()) + 10;
}

}  // namespace nf
