#pragma once
// "SettingsPopup": the effects and music volumes, which take effect while the sliders move and
// are kept in the profile, the language and the number notation (both relabel the screen at
// once), the save's export and import as one line of text, the way to the statistics, the
// version text, the community page and, when configured, the way to the reset confirmation.
#include <string>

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
    static constexpr const char* kEnglishButton = "English";
    static constexpr const char* kRussianButton = "Russian";
    static constexpr const char* kNotationButton = "Notation";
    static constexpr const char* kExportButton = "Export";
    static constexpr const char* kImportButton = "Import";
    static constexpr const char* kStatisticsButton = "Statistics";

    engine::Ref<engine::ui::Slider> soundVolume, musicVolume;  // 0 to 1
    engine::Ref<engine::ui::RichText> versionText;
    engine::Ref<engine::GameObject> resetButton;
    engine::Ref<engine::ui::RichText> notationLabel;  // the notation's name and a sample number
    engine::Ref<engine::ui::RichText> messageText;    // what the last export or import did
    // The language buttons' labels; the one of the current language is marked.
    engine::Ref<engine::ui::RichText> englishLabel, russianLabel;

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

    void SetLanguage(const std::string& code);
    // The next of the three notations, in turn.
    void NextNotation();
    // The profile as one line: into the clipboard where there is one, and into the data folder.
    void Export();
    // From the clipboard when it holds an exported line, else from the exported file. A bad
    // text is refused with its reason and changes nothing.
    void Import();
    void OpenStatistics();

private:
    void LoadSliders();
    void ShowNotation();
    void MarkLanguage();
    void Tell(const std::string& text, bool trouble);
};

}  // namespace nf
