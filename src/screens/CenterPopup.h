#pragma once
// "CenterPopup", the quests screen: one QuestThumb per configured quest, the most advanced
// first, each with its text and target, a progress bar, the reward of its level and a claim
// button once the target is reached. A claim raises the quest's level and re-sorts the list.
#include <string>

#include "config/ConfigTypes.h"
#include "framework/Common.h"
#include "framework/CommonWithModel.h"
#include "gameplay/ScreenNames.h"
#include "platform/Engine.h"
#include "platform/Object.h"

namespace engine::ui {
class Image;
class RichText;
class Slider;
}  // namespace engine::ui

namespace nf {

class Price;

class QuestThumb : public CommonWithModel<QuestConfig> {
public:
    static constexpr const char* kClaimButton = "Claim";
    // The row's object name: "Quest." followed by the quest's id ("Quest.Merge").
    static std::string RowName(EntityId quest) { return "Quest." + ToString(quest); }

    engine::Ref<engine::ui::RichText> title;
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::ui::RichText> sliderText;
    engine::Ref<Price> reward;
    engine::Ref<engine::GameObject> button;
    engine::Ref<engine::ui::Image> icon;

    using Common::Populate;
    void Populate() override;
    void Reward();
};

class CenterPopup : public Common {
public:
    static constexpr const char* kName = screen::kCenter;
    static constexpr const char* kList = "Quests";

    engine::Template itemTemplate;  // holds a QuestThumb
    engine::Ref<engine::GameObject> list;

    using Common::Populate;
    void Start() override;
    void Populate() override;
    void Close();
};

}  // namespace nf
