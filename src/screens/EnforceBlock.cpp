/*
 * Sells and displays the timed money boost, whose state lives in the profile's moneyBoost.
 * Populate redraws the whole block, while FixedUpdate renews the status text and falls back to
 * Populate in one case, when the buttons are hidden and the boost is no longer active. The price
 * button's purchase and a watched advertisement both end in moneyBoost.Paid() and a redraw.
 */
#include "screens/EnforceBlock.h"

#include <string>

#include "config/ConfigModule.h"
#include "framework/Screens.h"
#include "framework/Localization.h"
#include "platform/GameObject.h"
#include "platform/ui/RichText.h"
#include "profile/ProfileModule.h"
#include "screens/CellProgress.h"
#include "screens/PriceButton.h"
#include "services/Ads.h"

namespace nf {
namespace {

constexpr std::int32_t kCells = BoostedMoneyIdle::kMaxLevel;
// Used here only for the text in total: an active boost at level 3 reads "+60%".
constexpr std::int32_t kPercentPerLevel = 20;

}  // namespace

// The level the price is quoted for: an active boost at level 2 gives 3, an expired one at level 2
// gives 1.
std::int32_t EnforceBlock::NextLevel() {
    const BoostedMoneyIdle& boost = Profile::Data().moneyBoost;
    // A boost that ran out keeps its old level, but buying restarts it at level 1.
    return boost.Active() ? boost.level + 1 : 1;
}

void EnforceBlock::Populate() {
    const BoostedMoneyIdle& boost = Profile::Data().moneyBoost;
    const bool active = boost.Active();
    // The stored level outlives the boost, so an expired one has to be shown as 0 filled cells
    // explicitly.
    if (cellProgress) cellProgress->Populate(CellProgressModel{.max = kCells, .current = active ? boost.level : 0});
    if (statusText) statusText->color = active ? engine::Color::White() : kInactiveStatus;
    ShowStatus();  // at once, not from the next physics step
    if (adsButton) adsButton->SetActive(Ads::HaveRewarded());
    if (priceButton)
        priceButton->Populate(Resources{{EntityId::Gem, Config::Data().boostLevelPrice.Calculate(NextLevel())}});
    if (total) total->text = active ? "+" + std::to_string(boost.level * kPercentPerLevel) + "%" : "";
    const bool buyable = boost.CanUpgrade();
    if (buttons) buttons->SetActive(buyable);
    if (maximumReached) maximumReached->SetActive(!buyable);
}

void EnforceBlock::ShowStatus() {
    const BoostedMoneyIdle& boost = Profile::Data().moneyBoost;
    // The cast drops the fraction, so 59.9 is shown as 59.
    if (statusText)
        statusText->text = boost.Active() ? FormatTime(static_cast<std::int32_t>(boost.TimeLeft()))
                                          : Localization::Translate("ui.unactive");
}

void EnforceBlock::FixedUpdate() {
    ShowStatus();
    // Buttons hidden because the boost could not be upgraded would otherwise stay hidden after it
    // runs out. Testing for hidden buttons first also avoids a full redraw on every step while
    // they are visible.
    if (buttons && !buttons->activeSelf() && !Profile::Data().moneyBoost.Active()) Populate();
}

void EnforceBlock::Paid() {
    Profile::Data().moneyBoost.Paid();
    Populate();
}

void EnforceBlock::ShowAds() {
    // The level is raised through the profile, so the reward counts even if this block is gone
    // when the ad ends; only the redraw needs the block.
    engine::Ref<EnforceBlock> self(this);
    Ads::Rewarded().Then(
        [self] {
            Profile::Data().moneyBoost.Paid();  // watched to the end: the level is free
            if (self) self->Populate();
        },
        [](engine::Error) {});  // not watched: nothing changes
}

void EnforceBlock::Close() { Screens::Close(*this); }

}  // namespace nf
