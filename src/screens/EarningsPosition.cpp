/*
 * Draws the row of one earning source from the profile and reports its purchase. The row does not
 * raise the level itself: Paid publishes the source's id, and the new level appears when the row
 * is next populated.
 */
#include "screens/EarningsPosition.h"

#include "framework/GameAssets.h"
#include "framework/Localization.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "profile/AttentionPaths.h"
#include "profile/ProfileModule.h"
#include "screens/AttentionMark.h"
#include "screens/PriceButton.h"

namespace nf {

void EarningsPosition::Populate() {
    const EarningData* earning = Model();
    if (!earning) return;
    const ProfileData& profile = Profile::Data();
    // A source with no entry reads as level 0 and so as locked: lock icon shown, picture in
    // iconLocked, details hidden and "ui.unlock" on the button.
    const std::int32_t level = profile.earningLevels.Get(earning->id, 0);
    const std::string name = ToString(earning->id);
    gameObject().SetName(kNamePrefix + name);
    if (lockedIcon) lockedIcon->SetActive(level == 0);
    if (icon) {
        icon->sprite = GameAssets::LoadSprite("Earnings\\" + name);
        icon->color = level != 0 ? iconActive : iconLocked;
    }
    if (titleText) titleText->text = Localization::Translate("earnings." + name);
    if (priceButton) priceButton->Populate(profile.GetEarningUpdatePrice(earning->id));
    if (levelText) levelText->text = "<sprite name=Exp>" + std::to_string(level);
    if (details) details->SetActive(level > 0);
    // A source configured without damage shows a rate of 0.
    const double perSecond = earning->damage ? earning->damage->Calculate(level) : 0;
    if (damageText) damageText->text = "<sprite name=Gold>" + FormatNumber(perSecond) + "/s";
    if (actionText) actionText->text = Localization::Translate(level != 0 ? "ui.upgrade" : "ui.unlock");
    // Only the path is handed over; the mark looks it up in its own Populate, at its start or on
    // the next AttentionUpdate.
    if (attention) attention->path = attention::Path(attention::kEarnings, name);
}

void EarningsPosition::Paid() {
    // The payload has to stay an EntityId, since EarningsPopup casts to exactly that type and
    // skips anything else.
    if (const EarningData* earning = Model()) Publish(MessageId::EarningUpdate, earning->id);
}

}  // namespace nf
