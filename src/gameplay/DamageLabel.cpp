#include "gameplay/DamageLabel.h"

#include "platform/GameObject.h"
#include "platform/ui/RichText.h"

namespace nf {

void DamageLabel::Populate() {
    const DamageLabelModel* model = Model();
    if (!model) return;
    transform().SetPosition(model->position);
    if (text) {
        text->text = model->text;
        text->color = model->color;
        text->transform().SetLocalScale({model->scale, model->scale, model->scale});
    }
    const unsigned showing = ++shown_;
    engine::Ref<DamageLabel> self(this);
    Delay(kShowSeconds).Then([self, showing] {
        if (self && self->shown_ == showing) self->gameObject().SetActive(false);
    });
}

}  // namespace nf
