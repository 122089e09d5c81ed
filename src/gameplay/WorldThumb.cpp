/*
 * Fills a thumb from its world number: the profile's world decides colour, scale and isCurrent,
 * which FixedUpdate reads afterwards.
 */
#include "gameplay/WorldThumb.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "profile/ProfileModule.h"

namespace nf {

void WorldThumb::Populate() {
    const std::int32_t* model = Model();
    if (!model) return;
    const std::int32_t n = *model;
    const std::int32_t w = Profile::Data().world;
    if (text) text->text = std::to_string(n);
    isCurrent = n == w;
    // isCurrent is already set here, so a thumb without a badge image still announces itself.
    if (!bg) return;
    const float scale = isCurrent ? 1 : kOtherScale;
    bg->transform().SetLocalScale({scale, scale, scale});
    bg->color = n < w ? passed : isCurrent ? current : locked;
}

void WorldThumb::FixedUpdate() {
    if (isCurrent) Publish(MessageId::CurrentWorldThumb, &gameObject());
}

}  // namespace nf
