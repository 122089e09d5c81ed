#include "screens/SettingsPopup.h"

#include "config/ConfigModule.h"
#include "framework/Screens.h"
#include "framework/Localization.h"
#include "framework/Sound.h"
#include "platform/GameObject.h"
#include "platform/system/App.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "profile/ProfileModule.h"
#include "screens/ResetPopup.h"

namespace nf {

void SettingsPopup::Initialize() {
    LoadSliders();
    UpdateSettings();
}

void SettingsPopup::LoadSliders() {
    const ProfileData& profile = Profile::Data();
    if (soundVolume) soundVolume->SetValueWithoutNotify(profile.settingsSounds);
    if (musicVolume) musicVolume->SetValueWithoutNotify(profile.settingsMusic);
}

void SettingsPopup::Populate() {
    LoadSliders();
    const ConfigData& config = Config::Data();
    if (resetButton) resetButton->SetActive(config.needResetButton);
    if (versionText) versionText->text = Localization::Translate("ui.version") + " " + config.version;
}

void SettingsPopup::UpdateSettings() {
    ProfileData& profile = Profile::Data();
    if (soundVolume) profile.settingsSounds = soundVolume->value();
    if (musicVolume) profile.settingsMusic = musicVolume->value();
    Publish(MessageId::UpdateSettings);
}

void SettingsPopup::UpdateSound() {
    UpdateSettings();
    Sound::Play("_click");  // at the new volume, so the player hears it
}

void SettingsPopup::UpdateMusic() { UpdateSettings(); }

void SettingsPopup::Reset() {
    Screens::Close(*this);
    Screens::Open(ResetPopup::kName);
}

void SettingsPopup::GoDiscord() {
    // Only an http(s) address reaches the desktop's opener; anything else is refused there.
    if (!engine::app::OpenUrl(Config::Data().discord)) Sound::Play("error");
}

void SettingsPopup::Close() { Screens::Close(*this); }

}  // namespace nf
