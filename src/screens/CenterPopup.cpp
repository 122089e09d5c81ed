/*
 * Builds the quest list and handles claims. CenterPopup sorts the configured quests by progress
 * and instantiates a row for each, and a row works out its target and reward from the quest's
 * current level. A claim goes from the row to the profile and then out as QuestUpdate, on which
 * the popup rebuilds its whole list.
 */
#include "screens/CenterPopup.h"

#include <algorithm>
#include <vector>

#include "config/ConfigModule.h"
#include "framework/Screens.h"
#include "framework/FitImage.h"
#include "framework/GameAssets.h"
#include "framework/Localization.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "profile/ProfileModule.h"
#include "screens/Price.h"
#include "services/Analytics.h"
#include "services/GameEvent.h"
#include "framework/SceneObjects.h"
#include "values/GameUtils.h"

namespace nf {

void QuestThumb::Populate() {
    const QuestConfig* quest = Model();
    if (!quest) return;
    const ProfileData& profile = Profile::Data();
    const std::string name = ToString(quest->id);
    const std::int32_t level = profile.GetQuestLevel(quest->id);
    const auto target = static_cast<double>(quest->target.CalculateRound(level));
    // Absolute quests are measured against the overall statistics, the others against the separate
    // questStatistics; an id with no entry counts as 0.
    const double have = (quest->absolute ? profile.statistics : profile.questStatistics).Get(quest->id, 0.0);
    gameObject().SetName(RowName(quest->id));
    if (title) title->text = Localization::Translate("quest." + name, {"<color=yellow>" + DoubleToText(target) + "</color>"});
    if (sliderText) sliderText->text = DoubleToText(have) + " / " + DoubleToText(target);
    if (slider) slider->SetValue(static_cast<float>(have / target));
    if (reward) reward->Populate(quest->reward.CalculateRound(level));
    if (icon) {
        icon->sprite = GameAssets::LoadSprite("Quests\\" + name);
        if (auto* fit = icon->gameObject().GetComponent<FitImage>()) fit->Fit();
    }
    // The same two numbers feed the text, the bar and this button, so it appears exactly when have
    // reaches the target: 10 of 10 shows it, 9 of 10 does not.
    if (button) button->SetActive(target <= have);
}

void QuestThumb::Reward() {
    const QuestConfig* quest = Model();
    if (!quest) return;
    ProfileData& profile = Profile::Data();
    // Completion is checked again against the profile, so a press on a row drawn from older data
    // claims nothing.
    if (!profile.IsQuestCompleted(quest->id)) return;
    Analytics::Report(ToString(GameEvent::QuestReward));
    profile.RewardQuest(quest->id);
    // Published after the profile has changed, so the rebuild it triggers reads the new state.
    // That rebuild removes this row as well, so no code that uses the row should follow.
    Publish(MessageId::QuestUpdate);
}

void CenterPopup::Start() {
    Subscribe(MessageId::QuestUpdate, [this](const std::any&) { Populate(); });
}

void CenterPopup::Populate() {
    if (!list) return;
    GameUtils::RemoveChildren(*list);
    const ProfileData& profile = Profile::Data();
    // A copy is sorted, which leaves the configuration's own order alone. The sort is stable:
    // quests with equal progress keep their configured order and do not swap places between
    // rebuilds.
    std::vector<QuestConfig> quests = Config::Data().quests;
    std::stable_sort(quests.begin(), quests.end(), [&profile](const QuestConfig& a, const QuestConfig& b) {
        return profile.QuestProgress(a.id) > profile.QuestProgress(b.id);
    });
    for (const QuestConfig& quest : quests) {
        engine::GameObject* row = itemTemplate ? engine().Instantiate(itemTemplate, list.get()) : nullptr;
        if (auto* thumb = row ? row->GetComponent<QuestThumb>() : nullptr) thumb->Populate(quest);
    }
    if (auto* layout = list->GetComponent<engine::ui::LayoutGroup>()) layout->ForceRebuild();
}

void CenterPopup::Close() { Screens::Close(*this); }

}  // namespace nf
