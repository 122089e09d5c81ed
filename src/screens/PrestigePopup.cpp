/*
 * Switches between the offer and the explanation by whether the profile allows a prestige now.
 * Populate reads the profile afresh, so it has to run again when availability changes while the
 * popup is shown.
 */
#include "screens/PrestigePopup.h"

#include "framework/Screens.h"
#include "framework/Localization.h"
#include "gameplay/Gameplay.h"
#include "platform/GameObject.h"
#include "platform/ui/RichText.h"
#include "profile/ProfileModule.h"
#include "screens/Price.h"

namespace nf {

void PrestigePopup::Populate() {
    const ProfileData& profile = Profile::Data();
    const bool available = profile.IsPrestigeAvailable();
    if (price) price->gameObject().SetActive(available);
    if (button) button->SetActive(available);
    if (notAvailable) notAvailable->SetActive(!available);
    if (notAvailableText) {
        const std::string world = "<color=yellow>" + std::to_string(profile.PrestigeAvailableWorld()) + "</color>";
        notAvailableText->text = Localization::Translate("prestige.notAvailable", {world});
    }
    // Filled in even while hidden; visibility was settled above.
    if (price) price->Populate(Resources{{EntityId::SkillPoint, static_cast<double>(profile.SkillPointsForPrestige())}});
}

void PrestigePopup::Yes() {
    Screens::Close(*this);
    // If there is no Gameplay instance, the popup has closed and no prestige takes place.
    if (Gameplay* gameplay = Gameplay::Instance()) gameplay->DoPrestige();
}

void PrestigePopup::Close() { Screens::Close(*this); }

}  // namespace nf
