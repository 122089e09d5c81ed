#pragma once
// "EarningsPopup": the team members of the configuration as thumbnails and the selected one's
// details: its bonus now, and either what hiring it gives or its upgrade. One price button hires
// or upgrades by one level, for skill points. The rows of the earning sources below the team
// (EarningsPosition) report their purchases here, and this popup raises their levels.
#include <vector>

#include "config/ConfigTypes.h"
#include "framework/CommonWithModel.h"
#include "gameplay/ScreenNames.h"
#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/render/Sprite.h"

namespace engine::ui {
class Image;
class RichText;
}  // namespace engine::ui

namespace nf {

class EarningsPosition;
class EntityThumb;
class PriceButton;

class EarningsPopup : public Common {
public:
    static constexpr const char* kName = screen::kEarnings;
    static constexpr const char* kUpgradeButton = "Upgrade";  // hires or upgrades the selected member
    static constexpr const char* kList = "List";              // the thumbnails ("Thumb.Team3")
    static constexpr const char* kEarnings = "EarningSources";  // the earning-source rows ("Earning.Engineering")

    engine::Template itemTemplate;  // holds an EntityThumb
    engine::Ref<engine::GameObject> list;
    engine::Ref<engine::ui::Image> frame;
    engine::Ref<engine::GameObject> hireBlock;  // while the member is not hired
    engine::Ref<engine::ui::RichText> title;
    engine::Ref<engine::ui::RichText> desc;
    engine::Ref<engine::GameObject> details;  // once hired
    engine::Ref<engine::ui::Image> icon;
    std::shared_ptr<engine::Sprite> unlockSprite;
    std::shared_ptr<engine::Sprite> upgradeSprite;
    engine::Ref<PriceButton> priceButton;
    engine::Color activeColor{0.45f, 0.9f, 1, 1};
    engine::Color unactiveColor{0.55f, 0.58f, 0.66f, 1};
    engine::Ref<engine::ui::RichText> levelText;
    engine::Ref<engine::ui::RichText> bonusLabel;
    engine::Ref<engine::ui::RichText> hireText;
    std::vector<engine::Ref<EarningsPosition>> earningRows;  // refreshed with the screen

    EntityId Selected() const { return selected_; }
    const std::vector<engine::Ref<EntityThumb>>& Thumbs() const { return thumbs_; }

    void Start() override;
    using Common::Populate;
    void Populate() override;
    void Select(EntityId id);
    void PopulateDetails(const SkillConfig& sc);
    // Bound to the price button's onOk: the price has been spent.
    void Paid();
    void Close();

private:
    void OnEarningUpdate(EntityId id);
    // The thumbnails are made once for the configuration's members and then repopulated.
    bool ThumbsCurrent(const std::vector<SkillConfig>& skills);
    void MakeThumbs(const std::vector<SkillConfig>& skills);

    EntityId selected_ = EntityId::None;
    std::vector<engine::Ref<EntityThumb>> thumbs_;
    std::vector<EntityId> skillIds_;  // scratch for ThumbsCurrent
};

}  // namespace nf
