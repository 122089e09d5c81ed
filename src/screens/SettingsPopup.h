#pragma once
// "SettingsPopup": the effects and music volumes, which take effect while the sliders move and
// are kept in the profile, the version text, the community page and, when configured, the way
// to the reset confirmation.
#include "framework/Common.h"
#include "gameplay/ScreenNames.h"
#include "platform/Object.h"

namespace engine::ui {
class RichText;
class Slider;
}  // namespace engine::ui

namespace nf {

class SettingsPopup : public Common {
public:
    static constexpr const char* kName = screen::kSettings;
    static constexpr const char* kSoundSlider = "Sound";
    static constexpr const char* kMusicSlider = "Music";
    static constexpr const char* kCommunityButton = "Community";
    static constexpr const char* kResetButton = "Reset";

    engine::Ref<engine::ui::Slider> soundVolume, musicVolume;  // 0 to 1
    engine::Ref<engine::ui::RichText> versionText;
    engine::Ref<engine::GameObject> resetButton;

    // Once the scene has given the views: the sliders from the profile, then the volumes
    // applied to the audio sources.
    void Initialize();
    using Common::Populate;
    void Populate() override;
    // The slider values into the profile, announced as UpdateSettings.
    void UpdateSettings();
    void UpdateSound();
    void UpdateMusic();
    void Reset();
    void GoDiscord();
    void Close();

private:
    void LoadSliders();
};

}  // namespace nf
