/*
 * Shows a speech bubble from its model and closes it by resolving the model's promise. Populate
 * ties that promise to closing the side menu, and the timeout, the custom action and the tap all
 * end in SelfClose.
 */
#include "gameplay/SpeechBubble.h"

#include "framework/GameAssets.h"
#include "framework/Localization.h"
#include "framework/Log.h"
#include "platform/ui/Image.h"
#include "framework/Screens.h"
#include "platform/ui/RichText.h"

namespace nf {

void SpeechBubble::Populate() {
    const std::shared_ptr<SpeechBubbleModel>* held = Model();
    if (!held || !*held) return;
    std::shared_ptr<SpeechBubbleModel> model = *held;
    // A custom action wins over a timeout when the model has both.
    if (model->custom) model->closePromise = model->custom();
    else if (model->timeout > 0) model->closePromise = Delay(model->timeout);
    // Weak: the model holds this promise, and a bubble still open at exit must not keep both alive.
    std::weak_ptr<SpeechBubbleModel> weak = model;
    if (model->closePromise) model->closePromise->Then([weak] {
        if (auto alive = weak.lock()) SelfClose(alive);
    });
    engine::Promise<void> shown = model->promise;
    shown.Then([] { Screens::CloseSideMenu(); });
    if (avatar) {
        path_.assign("avatars\\").append(model->avatar);
        avatar->sprite = GameAssets::LoadSprite(path_);
    }
    if (text) {
        // Avatar "mentor" with text "youwins" looks up the key "mentor.youwins".
        key_.assign(model->avatar).append(".").append(model->text);
        text->text.assign(Localization::TranslateRef(key_));
    }
}

void SpeechBubble::Close() {
    const std::shared_ptr<SpeechBubbleModel>* held = Model();
    if (!held || !*held) return;
    // A tap counts only when nothing else is due to close the bubble.
    if ((*held)->timeout == 0 && !(*held)->closePromise) SelfClose(*held);
}

void SpeechBubble::SelfClose(const std::shared_ptr<SpeechBubbleModel>& model) {
    // The promise is resolved once; a later close is just logged.
    if (model->promise.IsPending()) model->promise.Resolve();
    else Log::Message("--- CANT RESOLVE PROMISE");
}

}  // namespace nf
