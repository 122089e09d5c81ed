/*
 * Connects the settings screen to the profile: Populate pulls the stored values into the views,
 * and the handlers write the player's choices back. Volumes travel both ways, from profile to
 * sliders when the screen fills and from sliders to profile, followed by a published message, when
 * they move. Export and import pass the whole profile through the clipboard and a file, and every
 * outcome that leaves the screen in place is told in the message line. Views that are not set are
 * skipped.
 */
#include "screens/SettingsPopup.h"

#include <optional>
#include <string>
#include <vector>

#include "config/ConfigModule.h"
#include "framework/Screens.h"
#include "framework/Localization.h"
#include "framework/Sound.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/system/App.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "profile/ProfileModule.h"
#include "profile/ProfileTransfer.h"
#include "screens/ResetPopup.h"
#include "screens/StatisticsPopup.h"
#include "values/TextFile.h"

namespace nf {

void SettingsPopup::Initialize() {
    // The order matters: UpdateSettings copies the sliders into the profile, so running it first
    // would overwrite the stored volumes with whatever the sliders held before.
    LoadSliders();
    UpdateSettings();
}

void SettingsPopup::LoadSliders() {
    const ProfileData& profile = Profile::Data();
    // Set without notifying, so filling a slider does not pass for the player moving it.
    if (soundVolume) soundVolume->SetValueWithoutNotify(profile.settingsSounds);
    if (musicVolume) musicVolume->SetValueWithoutNotify(profile.settingsMusic);
}

void SettingsPopup::Populate() {
    LoadSliders();
    const ConfigData& config = Config::Data();
    if (resetButton) resetButton->SetActive(config.needResetButton);
    if (versionText) versionText->text = Localization::Translate("ui.version") + " " + config.version;
    ShowNotation();
    MarkLanguage();
    // Clears the result of an earlier export or import; as SetLanguage also ends here, a language
    // change clears it too.
    Tell("", false);
}

void SettingsPopup::MarkLanguage() {
    // The language shown, also before a fresh profile has stored one.
    const std::string& current = Localization::currentLanguage();
    const auto mark = [](engine::ui::RichText* label, bool active) {
        if (label) label->color = active ? engine::Color::Bytes(255, 220, 90) : engine::Color::White();
    };
    mark(englishLabel.get(), current == "en-US");
    mark(russianLabel.get(), current == "ru-RU");
}

void SettingsPopup::SetLanguage(const std::string& code) {
    Sound::Play("_click");
    Profile::Data().SetLanguage(code);  // every translated label follows at once
    // The version and notation lines are put together here from translated and formatted pieces,
    // so they have to be built again in the new language.
    Populate();
}

void SettingsPopup::NextNotation() {
    Sound::Play("_click");
    ProfileData& profile = Profile::Data();
    // The remainder wraps the last notation back to the first: with three of them the stored value
    // goes 0, 1, 2, 0.
    profile.SetNumberNotation(static_cast<NumberNotation>((profile.numberNotation + 1) % kNumberNotations));
    ShowNotation();
}

void SettingsPopup::ShowNotation() {
    if (!notationLabel) return;
    // The sample goes through the same formatter as other amounts, after the new notation is
    // stored, so it shows the choice at work.
    notationLabel->text = Localization::Translate("ui.notation") + " " + GameUtils::FormatNumber(12345);
}

void SettingsPopup::Tell(const std::string& text, bool trouble) {
    if (!messageText) return;
    messageText->text = text;
    messageText->color = trouble ? engine::Color::Bytes(255, 140, 120) : engine::Color::Bytes(150, 235, 150);
}

void SettingsPopup::Export() {
    const std::string text = transfer::ExportText(Profile::Data());
    // The clipboard result is kept because the file write below can fail on its own, and the
    // message depends on both.
    const bool copied = engine::app::SetClipboardText(text);
    try {
        SaveTextFile(transfer::kFileName, text);
    } catch (const TextFileError& error) {
        engine::log::Error(std::string("Export: ") + error.what());
        // Without the file, a copied line still counts as a success and is shown in the good
        // colour; only when both ways failed is it trouble.
        Tell(Localization::Translate(copied ? "ui.export.copiedOnly" : "ui.export.failed"), !copied);
        return;
    }
    Sound::Play("_click");
    const std::string where = PersistentDataPath() + "/" + transfer::kFileName;
    Tell(Localization::Translate(copied ? "ui.export.copied" : "ui.export.saved", {where}), false);
}

void SettingsPopup::Import() {
    // An exported line in the clipboard first, then the exported file; any other text in the
    // clipboard is read last, so the player learns what is wrong with it.
    std::optional<std::string> clip = engine::app::ClipboardText();
    std::string text;
    // The prefix may stand anywhere in the clipboard text, so a line pasted with other words
    // around it is still taken from there.
    if (clip && clip->find(transfer::kTextPrefix) != std::string::npos) {
        text = std::move(*clip);
    } else {
        try {
            text = LoadTextFile(transfer::kFileName);
        } catch (const TextFileError&) {
            // Reached when the clipboard holds no exported line and the file cannot be read; with
            // no clipboard text either, there is nothing to hand to the import.
            if (!clip || clip->empty()) {
                Sound::Play("error");
                Tell(Localization::Translate("ui.import.nothing", std::vector<std::string>{transfer::kFileName}), true);
                return;
            }
            text = std::move(*clip);
        }
    }
    const transfer::ReadResult result = Profile::Import(text);
    if (result.fault == transfer::Fault::None) return;  // the game screen loads again with it
    Sound::Play("error");
    std::string why = Localization::Translate(transfer::FaultKey(result.fault));
    // The detail is optional and goes on a second line below the translated reason.
    if (!result.detail.empty()) why += "\n" + result.detail;
    Tell(why, true);
}

void SettingsPopup::OpenStatistics() {
    Screens::Close(*this);
    Screens::Open(StatisticsPopup::kName);
}

void SettingsPopup::UpdateSettings() {
    ProfileData& profile = Profile::Data();
    // A slider that is not set leaves its stored volume alone, yet the message is published in
    // either case.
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
