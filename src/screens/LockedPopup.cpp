/*
 * Puts the level from the model, highlighted in yellow, into the translated sentence; without a
 * model or label nothing changes.
 */
#include "screens/LockedPopup.h"

#include "framework/Localization.h"
#include "platform/ui/RichText.h"
#include "values/GameUtils.h"

namespace nf {

void LockedPopup::Populate() {
    const std::int32_t* level = Model();
    if (!level || !reasonText) return;
    reasonText->text =
        Localization::Translate("ui.willbeunlocked", {GameUtils::HighlightText(std::to_string(*level), "yellow")});
}

}  // namespace nf
