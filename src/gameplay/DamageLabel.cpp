#include "gameplay/DamageLabel.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/RichText.h"

namespace nf {

void DamageLabel::Populate() {
    const DamageLabelModel* model = Model();
    if (!model) return;
    transform().SetPosition(model->position);
    if (text) {
        text->text.reserve(kTextCapacity);  // once, when the label is made
        text->text = model->text;
        text->color = model->color;
        text->transform().SetLocalScale({model->scale, model->scale, model->scale});
    }
    hideAt_ = engine().Time().time + kShowSeconds;
}

void DamageLabel::Update() {
    // The same tolerance as a routine's wait for seconds, so a label ends on the frame it did.
    if (engine().Time().time + 1e-9 >= hideAt_) gameObject().SetActive(false);
}

}  // namespace nf
