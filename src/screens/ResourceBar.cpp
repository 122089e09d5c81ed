/*
 * Redraws the label from the profile at the start and on each EntityUpdate message, whichever
 * resource has changed; without a label it does nothing.
 */
#include "screens/ResourceBar.h"

#include "platform/ui/RichText.h"
#include "profile/ProfileModule.h"

namespace nf {

void ResourceBar::Start() {
    text_ = gameObject().GetComponentInChildren<engine::ui::RichText>(true);
    Populate();
    Subscribe(MessageId::EntityUpdate, [this](const std::any&) { Populate(); });
}

void ResourceBar::Populate() {
    if (text_) text_->text = FormatNumber(Profile::Data()[entity]);
}

}  // namespace nf
