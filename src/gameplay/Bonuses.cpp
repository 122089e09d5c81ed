/*
 * Sets the buttons' visibility on world and boss messages and refreshes the chest countdown in the
 * physics step. No countdown is stored: the time left is worked out from the current timestamp and
 * the profile's last chest time whenever it is needed, so the text and the click follow the same
 * rule.
 */
#include "gameplay/Bonuses.h"

#include <algorithm>

#include "config/ConfigModule.h"
#include "framework/Localization.h"
#include "framework/Sound.h"
#include "gameplay/Gameplay.h"
#include "platform/GameObject.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "profile/ProfileModule.h"
#include "values/GameUtils.h"

namespace nf {

void Bonuses::Start() {
    // The world comes from the message itself, so the result does not depend on what the profile
    // holds at that moment.
    SubscribeTo<std::int32_t>(MessageId::WorldChanged, [this](std::int32_t world) { SetVisibilities(world); });
    Subscribe(MessageId::BossUpdate, [this](const std::any&) { SetVisibilities(); });
    SetVisibilities();
}

void Bonuses::SetVisibilities() { SetVisibilities(Profile::Data().world); }

void Bonuses::SetVisibilities(std::int32_t world) {
    const ProfileData& profile = Profile::Data();
    if (boss) boss->SetActive(profile.canBossRetry);
    const float share = static_cast<float>(world) / static_cast<float>(profile.PrestigeAvailableWorld());
    if (prestigeSlider) prestigeSlider->SetValue(share);
    // With a slider, the threshold is tested on the value it reports back. Without one, and with
    // prestige at world 100, world 70 gives exactly 0.7 and stays hidden, while world 71 shows the
    // button.
    const float shown = prestigeSlider ? prestigeSlider->value() : share;
    if (prestige) prestige->SetActive(shown > kPrestigeShownAbove);
    if (freeChest) freeChest->SetActive(false);
}

std::int64_t Bonuses::ChestSecondsLeft() {
    const auto now = static_cast<double>(GameUtils::GetCurrentTimestamp());
    // A period of 3600 with 600 seconds gone leaves 3000. The cast drops the fraction, so less
    // than one second left already counts as due.
    return static_cast<std::int64_t>(Config::Data().freeChestPeriod - (now - Profile::Data().lastTimeFreeChest));
}

void Bonuses::FixedUpdate() {
    if (!chestTime) return;
    const std::int64_t left = std::max<std::int64_t>(ChestSecondsLeft(), 0);
    // Fifty steps a second, and the text changes once a second: it is made again only when
    // the second or the language is another one.
    ChestShown& shown = chestShown_;
    // The text object is compared as well, so a replaced one is written at once; it starts as
    // null, which forces the first write.
    if (shown.on == chestTime.get() && shown.left == left && shown.language == Localization::currentLanguage()) return;
    chestTime->text = left == 0 ? Localization::Translate("ui.open") : FormatTimeHuman(left);
    shown = {chestTime.get(), left, Localization::currentLanguage()};
}

void Bonuses::ClickChest() {
    if (ChestSecondsLeft() > 0) {
        Sound::Play("error");
        return;
    }
    if (Gameplay* gameplay = Field()) gameplay->OpenFreeChestPopup();
}

}  // namespace nf
