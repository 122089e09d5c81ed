/*
 * Switches a marker object on or off from the profile's attention state, once at start and again
 * on every AttentionUpdate message.
 */
#include "screens/AttentionMark.h"

#include "profile/ProfileModule.h"

namespace nf {

void AttentionMark::Start() {
    Subscribe(MessageId::AttentionUpdate, [this](const std::any&) { Populate(); });
    Populate();
}

void AttentionMark::Populate() {
    engine::GameObject* shown = mark.get();
    if (!shown) return;
    const ProfileData& profile = Profile::Data();
    // With the stamp and the path both unchanged, the stored answer is reused and CheckAttention
    // is not called.
    if (profile.attentions.Stamp() != seenStamp_ || path != seenPath_) {
        shown_ = profile.CheckAttention(path);
        seenStamp_ = profile.attentions.Stamp();
        seenPath_ = path;
    }
    shown->SetActive(shown_);
}

}  // namespace nf
