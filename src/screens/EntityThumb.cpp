/*
 * Draws one list entry from its model and reports presses back through the model's callback. Level
 * 0 counts as locked and drives the tint, frame, badge and greyscale together, so one Populate
 * call sets the complete look.
 */
#include "screens/EntityThumb.h"

#include "framework/GameAssets.h"
#include "framework/Grayscalable.h"
#include "framework/Sound.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "screens/AttentionMark.h"

namespace nf {

void EntityThumb::Populate() {
    const EntityThumbData* model = Model();
    if (!model) return;
    const bool unlocked = model->level > 0;
    gameObject().SetName(NameOf(model->id));
    if (mark) mark->path = model->path;
    if (icon) {
        // Selection sets the brightness and the lock sets the alpha: a locked, unselected entry
        // gets 0.8 grey at alpha 0.5, a selected unlocked one is drawn at 1 and 1.
        icon->sprite = GameAssets::LoadSprite("Entity\\" + ToString(model->id));
        const float grey = model->selected ? 1.0f : 0.8f;
        icon->color = {grey, grey, grey, unlocked ? 1.0f : 0.5f};
    }
    const engine::Color frameColor = unlocked ? frameActive : frameLocked;
    if (frame) frame->color = frameColor;
    if (levelIcon) levelIcon->SetActive(unlocked);
    if (levelText) {
        levelText->gameObject().SetActive(unlocked);
        levelText->text = std::to_string(model->level);
    }
    // The highlight is never deactivated, only made transparent, and takes the frame's colour at
    // half alpha.
    if (selectedImage)
        selectedImage->color = model->selected ? engine::Color{frameColor.r, frameColor.g, frameColor.b, kSelectedAlpha}
                                               : engine::Color{0, 0, 0, 0};
    if (locked) locked->SetActive(!unlocked);
    if (gray) gray->SetGrayscale(!unlocked);
}

void EntityThumb::Click() {
    Sound::Play("click");
    const EntityThumbData* model = Model();
    if (model && model->onClick) model->onClick(model->id);
}

}  // namespace nf
