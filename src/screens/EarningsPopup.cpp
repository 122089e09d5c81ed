/*
 * Manages two separate sets of levels: skillLevels for the team members, raised in Paid, and
 * earningLevels for the source rows, raised when a row's EarningUpdate message arrives. Either way
 * the profile changes first and the views are redrawn from it afterwards. The selected member
 * decides what the details panel and its price button show. Thumbnails are created only when those
 * on screen do not match the configured skills; otherwise Select updates them in place.
 */
#include "screens/EarningsPopup.h"

#include "config/ConfigModule.h"
#include "framework/Screens.h"
#include "framework/GameAssets.h"
#include "framework/Localization.h"
#include "framework/SceneObjects.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "profile/AttentionPaths.h"
#include "profile/ProfileModule.h"
#include "screens/EarningsPosition.h"
#include "screens/EntityThumb.h"
#include "screens/PriceButton.h"
#include "screens/ScreenTools.h"
#include "services/Analytics.h"
#include "services/GameEvent.h"

namespace nf {
namespace {

// The pointer leads into the configuration's own vector, so use it at once and do not store it. It
// is null when no configured skill has the id.
const SkillConfig* SkillOf(EntityId id) {
    for (const SkillConfig& skill : Config::Data().skills)
        if (skill.id == id) return &skill;
    return nullptr;
}

}  // namespace

void EarningsPopup::Start() {
    Subscribe(MessageId::EarningUpdate, [this](const std::any& data) {
        // The pointer form of any_cast gives null for a payload of another type, so such a message
        // is ignored instead of throwing.
        if (const EntityId* id = std::any_cast<EntityId>(&data)) OnEarningUpdate(*id);
    });
}

// Only the bought source's row and the details (whose price may no longer be affordable) change:
// the member thumbnails show skill levels, and their marks follow the attentions by themselves.
void EarningsPopup::OnEarningUpdate(EntityId id) {
    ProfileData& profile = Profile::Data();
    // The row only reports the purchase, and this is where its level rises. A source with no entry
    // counts as 0, so its first purchase gives level 1.
    profile.earningLevels.Set(id, profile.earningLevels.Get(id, 0) + 1);
    profile.UpdateAttentions();
    profile.RegisterStatistics(EntityId::TeamUpgrade, 1);
    const SkillConfig* shown = SkillOf(selected_);
    // The narrow refresh needs a configured selection and thumbnails that match the configuration;
    // if either is lacking, the full Populate runs instead.
    if (!shown || !ThumbsCurrent(Config::Data().skills)) {
        Populate();
        return;
    }
    for (const engine::Ref<EarningsPosition>& row : earningRows)
        if (row && row->Model() && row->Model()->id == id) row->Populate();
    PopulateDetails(*shown);
}

void EarningsPopup::Populate() {
    const std::vector<SkillConfig>& skills = Config::Data().skills;
    if (!ThumbsCurrent(skills)) MakeThumbs(skills);
    for (const engine::Ref<EarningsPosition>& row : earningRows)
        if (row) row->Populate();
    // Only an unset selection gets the default, so a member picked earlier stays selected when the
    // screen is refreshed.
    if (selected_ == EntityId::None && !skills.empty()) selected_ = skills.front().id;
    Select(selected_);
}

bool EarningsPopup::ThumbsCurrent(const std::vector<SkillConfig>& skills) {
    if (!list) return false;
    // Refilled in place, so repeated checks can reuse the vector's storage.
    skillIds_.clear();
    for (const SkillConfig& skill : skills) skillIds_.push_back(skill.id);
    return screens::ThumbsShow(*list, 0, thumbs_, skillIds_);
}

void EarningsPopup::MakeThumbs(const std::vector<SkillConfig>& skills) {
    if (list) GameUtils::RemoveChildren(*list);
    thumbs_.clear();
    const ProfileData& profile = Profile::Data();
    for (const SkillConfig& skill : skills) {
        engine::GameObject* item = list && itemTemplate ? engine().Instantiate(itemTemplate, list.get()) : nullptr;
        auto* thumb = item ? item->GetComponent<EntityThumb>() : nullptr;
        if (!thumb) continue;
        // The callback keeps a Ref and checks it rather than capturing this directly, because a
        // thumbnail could report a pick after the popup is gone.
        thumb->Populate(EntityThumbData{attention::Path(attention::kSkill, ToString(skill.id)), skill.id, profile.skillLevels.Get(skill.id, 0),
                                        skill.id == selected_, [self = engine::Ref<EarningsPopup>(this)](EntityId picked) {
                                            if (self) self->Select(picked);
                                        }});
        thumbs_.emplace_back(thumb);
    }
}

void EarningsPopup::Select(EntityId id) {
    selected_ = id;
    // With an id that is not configured the details keep their previous content, while the
    // thumbnails below still lose their highlight.
    if (const SkillConfig* skill = SkillOf(id)) PopulateDetails(*skill);
    const ProfileData& profile = Profile::Data();
    for (const engine::Ref<EntityThumb>& thumb : thumbs_) {
        if (!thumb || !thumb->Model()) continue;
        // Starts from a copy of the present model so that the attention path, the id and the pick
        // callback set in MakeThumbs carry over; only the level and the highlight are renewed.
        EntityThumbData data = *thumb->Model();
        data.level = profile.skillLevels.Get(data.id, 0);
        data.selected = data.id == id;
        thumb->Populate(std::move(data));
    }
}

void EarningsPopup::PopulateDetails(const SkillConfig& sc) {
    const ProfileData& profile = Profile::Data();
    const std::int32_t level = profile.skillLevels.Get(sc.id, 0);
    const std::string name = ToString(sc.id);
    const std::string bonus = Localization::Translate("teamBonus." + name);
    if (title) title->text = Localization::Translate("team." + name);
    if (desc) desc->text = Localization::Translate("teamDesc." + name);
    if (icon) icon->sprite = GameAssets::LoadSprite("entity\\" + name);
    // Level 0 means not hired: the hire block replaces the details and the button takes the unlock
    // icon. From level 1 on it is the other way round.
    if (details) details->SetActive(level > 0);
    if (hireBlock) hireBlock->SetActive(level == 0);
    if (priceButton) priceButton->SetIcon(level == 0 ? unlockSprite : upgradeSprite);
    if (levelText) levelText->text = std::to_string(level) + "\n" + profile.GetTeamMultiplierText(sc.id);
    if (bonusLabel) bonusLabel->text = bonus;
    if (frame) frame->color = level <= 0 ? unactiveColor : activeColor;
    if (hireText)
        hireText->text = Localization::Translate("ui.ifHire") + "\n<color=yellow>" +
                         profile.GetTeamUpgradeBonusText(sc.id) + "</color> " + bonus;
    // The price is that of the level being bought, not the one owned: an unhired member is priced
    // for level 1, a member at level 2 for level 3.
    if (priceButton) priceButton->Populate(sc.price.CalculateRound(level + 1));
}

void EarningsPopup::Paid() {
    ProfileData& profile = Profile::Data();
    // Raises whichever member is selected now. Select fills the price button for that same member,
    // so a change of selection_ must go through it to keep price and purchase together.
    profile.skillLevels.Set(selected_, profile.skillLevels.Get(selected_, 0) + 1);
    Analytics::Report(EventName(GameEvent::UpgradeEarnings, ToString(selected_)));
    profile.RegisterStatistics(EntityId::TeamUpgrade, 1);
    Profile::SaveLocalProfile();
    profile.UpdateAttentions();
    // Comes last because it rereads the raised level into the details, the next price and the
    // thumbnails.
    Select(selected_);
}

void EarningsPopup::Close() { Screens::Close(*this); }

}  // namespace nf
