#include "framework/SoundSettings.h"

#include "framework/ProfileVolumes.h"
#include "platform/system/Audio.h"

namespace nf {

// The profile announces its settings while it loads, before this frame: that message is not
// seen here and the source stays at full volume until the settings change.
void AudioVolumeSetting::Start() {
    Subscribe(MessageId::UpdateSettings, [this](const std::any&) { Apply(); });
}

void AudioVolumeSetting::Apply() {
    if (auto* source = GetComponent<engine::AudioSource>()) source->volume = Volume();
}

float SoundSettings::Volume() const { return ProfileVolumes::Sounds(); }

float MusicSettings::Volume() const { return ProfileVolumes::Music(); }

}  // namespace nf
