#include "framework/SoundButton.h"

#include "framework/Sound.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"

namespace nf {

void SoundButton::Awake() {
    initialScale = transform().localScale();
    if (auto* button = GetComponent<engine::ui::Button>()) {
        engine::Ref<SoundButton> self(this);
        button->AddClickListener([self] {
            if (SoundButton* soundButton = self.get()) soundButton->Click();
        });
    }
}

void SoundButton::Click() {
    if (shake) Pop();
    Sound::Play(sound, 1);
}

// The tweens run on the root and may outlive the button, so each step checks it still exists.
void SoundButton::Pop() {
    engine::Ref<SoundButton> self(this);
    auto scaleBy = [self](float growth) {
        if (SoundButton* button = self.get()) button->transform().SetLocalScale(button->initialScale * (1 + growth));
    };
    Tween([scaleBy](float t) { scaleBy(t * kPopGrowth); }, kPopSeconds).Then([self, scaleBy] {
        if (SoundButton* button = self.get())
            button->Tween([scaleBy](float t) { scaleBy((1 - t) * kPopGrowth); }, kPopSeconds);
    });
}

}  // namespace nf
