/*
 * Derives its look from whether the profile can afford the model's price, and on a press checks
 * again before spending. The scene's colours are captured once, ahead of the first greying, so
 * Populate can switch back and forth without losing them. Spending doesn't redraw the button here.
 */
#include "screens/PriceButton.h"

#include "framework/Sound.h"
#include "platform/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/SimpleAnimation.h"
#include "profile/ProfileModule.h"

namespace nf {
namespace {

const int kPriceButtonTag = engine::Engine::NewRegistryTag();

}  // namespace

int PriceButtonRegistryTag() { return kPriceButtonTag; }
int PriceButton::RegistryTag() const { return kPriceButtonTag; }

const Resources& PriceButton::Price() const {
    // Price returns a reference, so the empty price used without a model must outlive the call;
    // hence the static.
    static const Resources kFree;
    const Resources* price = Model();
    return price ? *price : kFree;
}

void PriceButton::StoreInitialColors() {
    // Not before the scene has given the views: an early call (Awake) must not use up the one capture.
    if (storedColors || (!image && !text)) return;
    if (image) initColor = image->color;
    if (text) initTextColor = text->color;
    storedColors = true;
}

void PriceButton::SetIcon(std::shared_ptr<engine::Sprite> sprite) {
    if (icon) icon->sprite = std::move(sprite);
}

void PriceButton::Populate() {
    StoreInitialColors();
    const Resources& price = Price();
    const bool affordable = Profile::Data().IsEnough(price);
    if (anim) {
        if (affordable && needBounce) {
            // Play is skipped while the clip runs, so frequent repopulation doesn't restart the
            // bounce.
            if (!anim->IsPlaying(kBounceClip)) anim->Play(kBounceClip);
        } else {
            anim->Stop();
        }
    }
    if (text) {
        text->text = GameUtils::FormatEntities(price);
        text->color = affordable ? initTextColor : kGreyText;
    }
    if (image) image->color = affordable ? initColor : kGreyBackground;
}

void PriceButton::Click() {
    // Copied, so that the amount spent is the amount checked even if the model is replaced in
    // between.
    const Resources price = Price();
    ProfileData& profile = Profile::Data();
    if (!profile.IsEnough(price)) {
        Sound::Play("error");
        onNotEnough.Invoke();
        return;
    }
    profile.SpendResources(price);
    if (onOk.ListenerCount() == 0) return;
    Sound::Play("buy");
    onOk.Invoke();
}

}  // namespace nf
