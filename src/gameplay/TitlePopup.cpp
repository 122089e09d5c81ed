/*
 * Fills the banner's two texts: world 3 uses "ui.chapter" plus the number, and the key
 * "chapter.3". Without a model both stay unchanged.
 */
#include "gameplay/TitlePopup.h"

#include <string>

#include "framework/Localization.h"
#include "platform/ui/RichText.h"

namespace nf {

void TitlePopup::Populate() {
    const std::int32_t* world = Model();
    if (!world) return;
    const std::string number = std::to_string(*world);
    if (title) title->text = Localization::Translate("ui.chapter") + " " + number;
    if (subtitle) subtitle->text = Localization::Translate("chapter." + number);
}

}  // namespace nf
