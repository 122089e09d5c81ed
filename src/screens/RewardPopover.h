#pragma once
// The reward popover: a panel group the game controller shows with a reward (Gameplay::Reward).
// It pops the items in one after another, may offer to multiply the reward for a watched
// rewarded advertisement, and credits the reward when the player claims it, once.
#include <cstdint>

#include "framework/CommonWithModel.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "profile/ProfileHost.h"
#include "screens/ChestItem.h"

namespace engine::ui {
class RichText;
}

namespace nf {

using RewardPopoverModel = RewardOffer;

class RewardPopover : public CommonWithModel<RewardPopoverModel> {
public:
    static constexpr float kPopSeconds = 0.7f;
    static constexpr float kSettleSeconds = 0.3f;
    static constexpr float kItemGap = 0.15f;
    static constexpr float kOvershoot = 1.2f;

    engine::Template chestItemTemplate;
    engine::Ref<engine::GameObject> list;
    ChestItemNodes items;
    engine::Ref<engine::GameObject> multiplyButton;
    engine::Ref<engine::ui::RichText> multiplyText;
    engine::Ref<engine::ui::RichText> titleText;

    // What is shown, multiplied and credited.
    const Resources& Reward() const { return reward_; }

    using Common::Populate;
    void Populate() override;
    void Claim();
    void Multiply();

private:
    engine::Routine PopIn();
    void Pop(const engine::Ref<engine::GameObject>& node);
    void Hide();

    Resources reward_;
    bool open_ = false;          // shown and not claimed yet
    std::uint64_t offer_ = 0;    // counts the populates, so a late ad answer knows its offer
    bool adPending_ = false;
    engine::RoutineId popIn_ = 0;
};

}  // namespace nf
