/*
 * Presents a reward, animates its items and credits it once when claimed. Populate opens an offer
 * and gives it a new number; Claim closes it, and Multiply replaces it with a larger one after an
 * advertisement. The flags open_ and adPending_ together with offer_ decide whether a tap or a
 * late answer still counts.
 */
#include "screens/RewardPopover.h"

#include "config/ConfigModule.h"
#include "framework/Localization.h"
#include "framework/Sound.h"
#include "gameplay/Gameplay.h"
#include "platform/GameObject.h"
#include "platform/NumberText.h"
#include "framework/Screens.h"
#include "platform/ui/RichText.h"
#include "profile/ProfileModule.h"
#include "services/Ads.h"

namespace nf {
namespace {

// The shortest text that reads back as the same float: "2", "1.5".
std::string FactorText(float factor) {
    return engine::text::Shortest(factor);
}

void SetScale(engine::GameObject& node, float s) { node.transform().SetLocalScale({s, s, 1}); }

}  // namespace

void RewardPopover::Populate() {
    const RewardPopoverModel* model = Model();
    if (!model) return;
    reward_ = model->reward;
    open_ = true;
    adPending_ = false;
    // Advertisement callbacks compare this number. If offer 3 asked for an advertisement and offer
    // 4 is now on screen, the answer for 3 changes nothing.
    ++offer_;
    if (multiplyButton) multiplyButton->SetActive(Ads::HaveRewarded() && model->canMultiply);
    if (multiplyText)
        multiplyText->text = Localization::Translate("ui.claimx") + " x" + FactorText(Config::Data().adMultiplier);
    if (titleText && !model->titleKey.empty()) titleText->text = Localization::Translate(model->titleKey);
    Sound::Play("rewardpopover");
    if (list) FillChestItems(chestItemTemplate, *list, reward_, false, items);
    else items.clear();
    // An animation still running for the previous offer is stopped, so two routines never step
    // through items at once.
    StopRoutine(popIn_);
    popIn_ = StartRoutine(PopIn());
}

void RewardPopover::Claim() {
    if (!open_) return;  // a second tap (or the back of a late ad answer) grants nothing more
    // Cleared before crediting, so a repeated call made during the steps below returns at the
    // check above.
    open_ = false;
    Sound::Play("reward");
    ProfileData& profile = Profile::Data();
    // Owed no more: credited here, once, and saved below together with the credit.
    if (const RewardPopoverModel* model = Model()) profile.SettleReward(model->id);
    profile.AddResources(reward_);
    Hide();
    profile.UpdateAttentions();
    // Saved after both the settlement and the credit: a save between them could record a reward as
    // settled but not received, or the reverse.
    Profile::SaveLocalProfile();
}

void RewardPopover::Multiply() {
    if (!open_ || adPending_ || !Ads::HaveRewarded()) return;
    adPending_ = true;
    engine::Ref<RewardPopover> self(this);
    const std::uint64_t offer = offer_;
    auto stillThisOffer = [self, offer] { return self && self->open_ && self->offer_ == offer; };
    Ads::Rewarded().Then(
        [self, stillThisOffer] {
            if (!stillThisOffer()) return;
            RewardPopoverModel multiplied;
            // The player doesn't receive this yet. It is shown as a new offer that can't be
            // multiplied again, and with a multiplier of 2, 50 gold becomes 100 to be claimed.
            multiplied.reward = GameUtils::Multiply(self->reward_, Config::Data().adMultiplier);
            multiplied.canMultiply = false;
            multiplied.id = self->Model() ? self->Model()->id : 0;  // the same owed offer, multiplied
            if (Gameplay* gameplay = Gameplay::Instance()) gameplay->Reward(multiplied);
            else self->Populate(multiplied);
        },
        [self, stillThisOffer](engine::Error) {
            // Without a watched advertisement the player still receives the plain reward, straight
            // away.
            if (stillThisOffer()) self->Claim();
        });
}

// Shown by the controller either through the panel package or by activating the object.
void RewardPopover::Hide() {
    Screens::HideGroup(gameObject());
}

engine::Routine RewardPopover::PopIn() {
    // Works on a copy, because Populate may refill items while this routine is suspended between
    // two pops.
    const ChestItemNodes popping = items;
    // All items are shrunk to nothing first, so those waiting for their turn aren't visible at
    // full size.
    for (const auto& node : popping)
        if (node) SetScale(*node, 0);
    for (const auto& node : popping) {
        Pop(node);
        co_await engine::WaitForSeconds{kItemGap};
    }
}

// Grows the node from 0 to kOvershoot, then settles it back to 1 in a second tween. Pop returns at
// once, so PopIn's gap runs from start to start and neighbouring pops can overlap.
void RewardPopover::Pop(const engine::Ref<engine::GameObject>& node) {
    engine::Ref<RewardPopover> self(this);
    // The node may be destroyed in mid-animation, so each step checks it; the clamp keeps the
    // scale within its end values.
    Tween([node](float t) { if (node) SetScale(*node, kOvershoot * engine::Clamp01(t)); }, kPopSeconds)
        .Then([self, node] {
            Sound::Play("ChestItem");
            if (!self) return;
            self->Tween([node](float t) { if (node) SetScale(*node, engine::Lerp(kOvershoot, 1, engine::Clamp01(t))); },
                        kSettleSeconds);
        });
}

}  // namespace nf
