/*
 * Shows a rewarded-advertisement button and enforces its waiting time. The button keeps no timer
 * of its own: the wait is worked out afresh from the profile's stamp, so it carries over to
 * another button with the same key.
 */
#include "screens/AdButtonThrottled.h"

#include <algorithm>
#include <cmath>

#include "config/ConfigModule.h"
#include "framework/Localization.h"
#include "framework/Sound.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "profile/ProfileModule.h"
#include "services/Ads.h"

namespace nf {
namespace {

void Stamp(const std::string& key) {
    Profile::Data().lastTimeAdUpgrade[key] = static_cast<double>(GameUtils::GetCurrentTimestamp());
}

}  // namespace

std::string AdButtonThrottled::Key() const {
    const std::string* key = Model();
    return key ? *key : std::string();
}

double AdButtonThrottled::Remaining() const {
    // A key without a stamp counts as 0, which lies so far back that the button is ready. With a
    // stamp of 1000, a latency of 300 and the time at 1100, 200 seconds remain.
    const double last = Profile::Data().lastTimeAdUpgrade.Get(Key(), 0.0);
    const auto now = static_cast<double>(GameUtils::GetCurrentTimestamp());
    return last + Config::Data().adUpgradeLatency - now;
}

void AdButtonThrottled::FixedUpdate() {
    const double remaining = Remaining();
    engine::Color frameColor = engine::Color::White();
    std::string caption;
    if (remaining > 0) {
        // Capped: a stamp far in the future (a clock set back) must still give a number.
        const double seconds = std::min(std::trunc(remaining), 2147483647.0);
        caption = "<sprite name=Time>" + FormatTime(static_cast<std::int32_t>(seconds));
    } else if (Ads::HaveRewarded()) {
        caption = Localization::Translate("ui.watchvideo");
    } else {
        frameColor = kNoAdFrame;
        caption = Localization::Translate("ui.videonotavailable");
    }
    if (frame) frame->color = frameColor;
    if (text) text->text = caption;
}

void AdButtonThrottled::Click() {
    if (Remaining() > 0) {
        Sound::Play("error");
        return;
    }
    // A failed or cancelled advertisement starts the waiting time too.
    const std::string key = Key();
    engine::Ref<AdButtonThrottled> self(this);
    Ads::Rewarded().Then(
        [self, key] {
            Sound::Play("buy");
            Stamp(key);
            if (self) self->ok.Invoke();
        },
        [key](engine::Error) { Stamp(key); });
}

}  // namespace nf
