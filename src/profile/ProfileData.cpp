#include "profile/ProfileData.h"

#include "config/ConfigData.h"
#include "profile/AttentionPaths.h"
#include "profile/ProfileHost.h"

namespace nf {
namespace {

void Mark(HashTable<std::string, bool>& marks, const std::string& group, EntityId id) {
    marks.Set(group, true);
    marks.Set(attention::Path(group, ToString(id)), true);
}

}  // namespace

void ProfileData::UpdateAttentions() {
    RebuildAttentions();
    ProfileHost::Publish(ProfileMessage::AttentionUpdate);
}

void ProfileData::RebuildAttentions() {
    const ConfigData& config = ProfileHost::Config();
    attentions.Clear();
    if (!watchedSpaceport && !IsEntityLocked(EntityId::Starport)) attentions.Set(attention::kStarport, true);
    for (const QuestConfig& quest : config.quests)
        if (IsQuestCompleted(quest.id)) Mark(attentions, attention::kQuest, quest.id);
    for (const WeaponData& weapon : config.weapons)
        if (IsEnough(GetWeaponUpdatePrice(weapon.id))) Mark(attentions, attention::kWeapon, weapon.id);
    for (const SkillConfig& skill : config.skills)
        if (IsEnough(skill.price.CalculateRound(skillLevels.Get(skill.id, 0) + 1))) Mark(attentions, attention::kSkill, skill.id);
    const Resources constructorPrice{{EntityId::Gold, config.constuctorPriceLevel.Calculate(constructorLevel)}};
    attentions.Set(attention::kConstructor, IsEnough(constructorPrice));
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
