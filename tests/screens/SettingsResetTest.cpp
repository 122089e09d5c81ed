// The settings popup behind the game screen's gear, and the reset confirmation behind it.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "config/ConfigModule.h"
#include "framework/Localization.h"
#include "framework/Music.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "screens/ResetPopup.h"
#include "screens/SettingsPopup.h"
#include "screens/StatisticsPopup.h"
#include "profile/ProfileTransfer.h"
#include "platform/ui/RichText.h"
#include <algorithm>
#include <fstream>
#include "screens/Shorts.h"

namespace nf::test {
namespace {

// Tests the settings popup through the real game screen: the popup is opened by pressing the gear,
// its controls are pressed or dragged, and the results are read from the profile, the audio
// sources, the texts and the save file. Sounds and the music module are registered in the
// constructor, before a test calls Start. ResetPopupTest builds on it.
class SettingsPopupTest : public ScreensTest {
protected:
    SettingsPopupTest() {
        // Short generated sounds stand in for the assets: a click of 0.05 s, and a track of 5 s,
        // long enough to be still playing while a slider is dragged.
        engine::Assets::Shared().RegisterSound("Sounds\\_click", {"wav", Wav(0.05)});
        engine::Assets::Shared().RegisterSound("Music\\level1", {"wav", Wav(5)});
        Game::Registry().Provide("Music", {.Initialize = &Music::Initialize, .OnQuit = {}, .OnFocusChanged = {}});
    }
    // This name hides the base class's template, which is why other popups in this file are
    // reached with ScreensTest::View.
    SettingsPopup& View() { return ScreensTest::View<SettingsPopup>(SettingsPopup::kName); }
    // The ASSERT ends this helper but not the test that called it; a failure is still recorded
    // against the test.
    void OpenFromTheGear() {
        Press(*engine.FindIncludingInactive(Shorts::kName)->FindChild(Shorts::kSettingsButton));
        ASSERT_EQ(Current(), &Screen(SettingsPopup::kName));
    }
    void UseConfig(void (*change)(ConfigData&)) {
        ConfigData config = Config::Data();
        change(config);
        ASSERT_TRUE(Config::SetData(config));
    }
    // A finger put on the slider's track at `from` (share of its width), moved to `to` and
    // lifted; `during` runs before the lift.
    template <class During>
    void Drag(engine::ui::Slider& slider, float from, float to, During during) {
        const engine::Rect r = slider.gameObject().transform().rect();
        // Turns a share of the track's width into a screen point at half its height, since
        // injected input works in screen coordinates.
        const auto at = [&](float share) {
            return engine::ui::LocalToScreenPoint(slider.gameObject(), {r.x + r.width * share, r.y + r.height / 2});
        };
        input.InjectPointerDown(0, at(from));
        // A frame after the press lets the interface take it in before the finger moves.
        Frames(1);
        // Four equal moves, a frame apart. From 0.9 to 0.2 the finger passes 0.725, 0.55 and 0.375
        // before it arrives at 0.2.
        for (int i = 1; i <= 4; ++i) {
            input.InjectPointerMove(0, at(from + (to - from) * static_cast<float>(i) / 4));
            Frames(1);
        }
        during();
        input.InjectPointerUp(0, at(to));
        Frames(1);
    }
};

TEST_F(SettingsPopupTest, TheGearOpensTheSettingsFilledFromTheProfileAndConfiguration) {
    struct Case {
        bool needResetButton;
    };
    Start();
    ASSERT_TRUE(engine.FindIncludingInactive(Shorts::kName)->activeInHierarchy());
    // Two different values, neither of them the default, so swapped or unfilled sliders would
    // show.
    Profile::Data().settingsSounds = 0.25f;
    Profile::Data().settingsMusic = 0.75f;
    // The popup is opened again for each case, because the button's visibility is checked on a
    // newly opened popup.
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.needResetButton);
        ConfigData config = Config::Data();
        config.needResetButton = c.needResetButton;
        ASSERT_TRUE(Config::SetData(config));
        OpenFromTheGear();
        EXPECT_FLOAT_EQ(View().soundVolume->value(), 0.25f);
        EXPECT_FLOAT_EQ(View().musicVolume->value(), 0.75f);
        EXPECT_EQ(View().versionText->text, Localization::Translate("ui.version") + " " + Config::Data().version);
        EXPECT_EQ(View().resetButton->activeInHierarchy(), c.needResetButton);
        EXPECT_EQ(Played("_click"), 0) << "loading the sliders is no change by the player";
        Back();
        EXPECT_EQ(Current(), nullptr);
        // Gives the closed popup time to go away before the gear is pressed again.
        RunFor(0.3);
    }
}

TEST_F(SettingsPopupTest, DraggingTheSlidersChangesTheRunningVolumesAtOnceAndTheSavedProfile) {
    Start();
    ASSERT_NE(Music::Source(), nullptr);
    ASSERT_NE(Sound::Source(), nullptr);
    Music::Play("level1");
    OpenFromTheGear();

    // The checks in the callback run before the finger is lifted, so they prove the volume follows
    // the drag and does not wait for its end.
    Drag(*View().musicVolume, 0.9f, 0.2f, [&] {
        EXPECT_NEAR(Music::Source()->volume, 0.2f, 0.02f) << "while the finger is still down";
        EXPECT_TRUE(Music::Source()->IsPlaying()) << "the track goes on";
    });
    // The tolerance allows for the value being worked out from a finger position on the track.
    EXPECT_NEAR(Profile::Data().settingsMusic, 0.2f, 0.02f);
    // The effects volume is untouched by the music slider.
    EXPECT_FLOAT_EQ(Profile::Data().settingsSounds, 1.0f);

    Drag(*View().soundVolume, 0.9f, 0.5f, [] {});
    EXPECT_NEAR(Sound::Source()->volume, 0.5f, 0.02f);
    EXPECT_NEAR(Profile::Data().settingsSounds, 0.5f, 0.02f);
    // At least one, since a drag changes the value several times and the number of clicks is not
    // fixed.
    EXPECT_GE(Played("_click"), 1) << "the player hears the new effects volume";

    // Quitting writes the profile; Saved then reads it back, so the comparison covers the file and
    // not just memory.
    engine.NotifyQuit();
    const ProfileData saved = Saved();
    EXPECT_FLOAT_EQ(saved.settingsMusic, Profile::Data().settingsMusic);
    EXPECT_FLOAT_EQ(saved.settingsSounds, Profile::Data().settingsSounds);
}

TEST_F(SettingsPopupTest, BuildingTheGameScreenAppliesTheProfilesVolumesToTheAudioSources) {
    Start();
    // Changed after Start has already built the screen once, so the sources can have these volumes
    // only from the second build below.
    Profile::Data().settingsSounds = 0.3f;
    Profile::Data().settingsMusic = 0.4f;
    engine.LoadSceneNow(sapce::kSceneName);
    EXPECT_FLOAT_EQ(Sound::Source()->volume, 0.3f);
    EXPECT_FLOAT_EQ(Music::Source()->volume, 0.4f);
}

TEST_F(SettingsPopupTest, TheCommunityPageOpensOnlyThroughTheSafeOpener) {
    struct Case {
        const char* address;
        bool launches;
        bool opened;
    };
    Start();
    OpenFromTheGear();
    // The first two addresses reach the launcher, and the second is refused there. The file and
    // javascript schemes and the address with a space must not reach it, although the launcher
    // would have agreed.
    for (const Case c : {Case{"https://community.example/chat", true, true}, Case{"http://example.org/x", false, true},
                         Case{"file:///etc/passwd", true, false}, Case{"javascript:alert(1)", true, false},
                         Case{"https://example.org/a b", true, false}}) {
        SCOPED_TRACE(c.address);
        ConfigData config = Config::Data();
        config.discord = c.address;
        ASSERT_TRUE(Config::SetData(config));
        // The recorders are emptied for each case, so the expectations count this press alone.
        opened.clear();
        sounds.clear();
        launchSucceeds = c.launches;
        Press(SettingsPopup::kName, SettingsPopup::kCommunityButton);
        EXPECT_EQ(opened, c.opened ? std::vector<std::string>{c.address} : std::vector<std::string>{});
        // Silence is expected just when the address was passed on and the launch succeeded; a
        // refused address and a failed launch both give one error sound.
        EXPECT_EQ(Played("error"), c.opened && c.launches ? 0 : 1);
        // Time between the presses keeps the error sounds of neighbouring cases apart.
        RunFor(0.2);
    }
}

TEST_F(SettingsPopupTest, TheLanguageButtonsRelabelTheOpenScreenAtOnce) {
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before Start.
    std::ofstream(data.Path() / "assets" / "Localization" / "ru-RU.json")
        << R"({"ui.settings": "Настройки", "ui.export": "ЭКСПОРТ", "time.second": "с"})";
    Start();
    OpenFromTheGear();
    // Looks the label up again at each call, so it gives the text on the screen at that moment.
    const auto label = [this](const char* button) {
        return Child(SettingsPopup::kName, button).FindChild("Label")->GetComponent<engine::ui::RichText>()->text;
    };
    Press(SettingsPopup::kName, SettingsPopup::kRussianButton);
    EXPECT_EQ(Profile::Data().currentLanguage, "ru-RU");
    EXPECT_EQ(label(SettingsPopup::kExportButton), "ЭКСПОРТ");
    EXPECT_NE(View().russianLabel->color, View().englishLabel->color) << "the chosen language is marked";
    Press(SettingsPopup::kName, SettingsPopup::kEnglishButton);
    EXPECT_EQ(Profile::Data().currentLanguage, "en-US");
    EXPECT_EQ(label(SettingsPopup::kExportButton), Localization::Translate("ui.export"));
    // Guards the line above, which would also pass if the translation itself had stayed Russian.
    EXPECT_NE(label(SettingsPopup::kExportButton), "ЭКСПОРТ");
}

TEST_F(SettingsPopupTest, TheNotationButtonTurnsThroughTheThreeStylesAndIsKept) {
    Start();
    OpenFromTheGear();
    EXPECT_NE(View().notationLabel->text.find("12.3K"), std::string::npos) << View().notationLabel->text;
    // The sample 12345 starts as 12.3K. Three presses lead through 1.23e4 and 12.3e3 back to
    // 12.3K.
    for (const char* shown : {"1.23e4", "12.3e3", "12.3K"}) {
        Press(SettingsPopup::kName, SettingsPopup::kNotationButton);
        EXPECT_NE(View().notationLabel->text.find(shown), std::string::npos) << View().notationLabel->text;
        // The setting reaches the shared number formatting, not just this button's label.
        EXPECT_EQ(GameUtils::FormatNumber(12345), shown);
    }
    // A fourth press starts the round again and leaves notation 1, the 1.23e4 style, so the stored
    // value is checked away from its starting point.
    Press(SettingsPopup::kName, SettingsPopup::kNotationButton);
    EXPECT_EQ(Profile::Data().numberNotation, 1);
}

TEST_F(SettingsPopupTest, AnImportOfABadFileSaysWhyAndKeepsTheGameAndAnExportReadsBack) {
    Start();
    Profile::Data().world = 6;
    OpenFromTheGear();
    Press(SettingsPopup::kName, SettingsPopup::kExportButton);
    const std::string exported = data.Read(transfer::kFileName);
    // Reading the export back first shows the file is good, so the failure further down comes from
    // cutting it.
    const transfer::ReadResult back = transfer::ReadText(exported);
    ASSERT_TRUE(back.profile.has_value());
    EXPECT_EQ(back.profile->world, 6);

    // Half of a valid export: the text begins correctly and breaks off.
    data.Write(transfer::kFileName, exported.substr(0, exported.size() / 2));
    sounds.clear();
    Press(SettingsPopup::kName, SettingsPopup::kImportButton);
    EXPECT_NE(View().messageText->text.find(Localization::Translate("ui.import.damaged")), std::string::npos)
        << View().messageText->text;
    EXPECT_EQ(Played("error"), 1);
    EXPECT_EQ(Profile::Data().world, 6);
    EXPECT_EQ(Current(), &Screen(SettingsPopup::kName)) << "the player stays on the screen to read why";
}

TEST_F(SettingsPopupTest, AGoodImportReplacesTheGameAndTheGameScreenStartsWithIt) {
    Start();
    ProfileData imported = Profile::Data();
    imported.world = 11;
    imported.ships = {{.level = 4, .position = {}}, {.level = 6, .position = {}}};
    data.Write(transfer::kFileName, transfer::ExportText(imported));
    // The running game differs from the file, world 3 against 11, so the result can come only from
    // the import.
    Profile::Data().world = 3;
    OpenFromTheGear();
    Press(SettingsPopup::kName, SettingsPopup::kImportButton);
    // The import restarts the game screen, which needs a few frames before the new fleet can be
    // counted.
    Frames(3);
    EXPECT_EQ(Profile::Data().world, 11);
    std::vector<std::int32_t> levels;
    for (const Ship* ship : G().GetShips()) levels.push_back(ship->level);
    // Sorted because the order of the ships on the field is not part of the promise.
    std::sort(levels.begin(), levels.end());
    EXPECT_EQ(levels, (std::vector<std::int32_t>{4, 6})) << "the old fleet does not write over the imported one";
    RunFor(1);
    // The imported game must also survive the saving that goes on while the new screen runs.
    EXPECT_EQ(Saved().world, 11);
}

TEST_F(SettingsPopupTest, TheStatisticsPageShowsWhatTheProfileCounts) {
    Start();
    ProfileData& p = Profile::Data();
    p.statistics.Set(EntityId::Enemy, 1234);
    p.statistics.Set(EntityId::Merge, 56);
    p.statistics.Set(EntityId::Boss, 3);
    // 3725.5 s is 3600 + 120 + 5.5, shown as 1h 2m 5s with the fraction dropped.
    p.statistics.Set(EntityId::Time, 3725.5);
    p.statistics.Set(EntityId::Prestige, 2);
    p.world = 9;
    OpenFromTheGear();
    Press(SettingsPopup::kName, SettingsPopup::kStatisticsButton);
    ASSERT_EQ(Current(), &Screen(StatisticsPopup::kName));
    std::vector<std::string> shown;
    for (const auto& value : ScreensTest::View<StatisticsPopup>(StatisticsPopup::kName).values) shown.push_back(value->text);
    // The order is enemies, merges, bosses, time, world, prestiges. The world comes from the
    // profile's own field, the others from its statistics.
    EXPECT_EQ(shown, (std::vector<std::string>{"1.2K", "56", "3", "1h 2m 5s", "9", "2"}));
}

class ResetPopupTest : public SettingsPopupTest {
protected:
    void OpenResetFromTheSettings() {
        OpenFromTheGear();
        Press(SettingsPopup::kName, SettingsPopup::kResetButton);
        RunFor(0.5);
        ASSERT_EQ(Current(), &Screen(ResetPopup::kName));
        // The settings are put away while the confirmation is up, not left active beneath it.
        EXPECT_FALSE(Screen(SettingsPopup::kName).activeSelf());
    }
    // Values far from those of a new profile, so both keeping and clearing them can be seen. It is
    // static so that StartScene can take it as a plain function.
    static void Progress(ProfileData& p) {
        p.introPassed = true;
        p.world = 23;
        p.constructorLevel = 6;
        p.SetItem(EntityId::Gold, 123456);
    }
};

TEST_F(ResetPopupTest, CancelKeepsEverything) {
    StartScene(Progress);
    network->FinishInitialize();
    OpenResetFromTheSettings();
    Press(ResetPopup::kName, ResetPopup::kCancelButton);
    // Cancelling leaves no popup at all; it does not lead back to the settings. The second round
    // checks the same for the back action.
    EXPECT_EQ(Current(), nullptr);
    OpenResetFromTheSettings();
    Back();
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(Profile::Data().world, 23);
    EXPECT_EQ(Held(EntityId::Gold), 123456);
}

TEST_F(ResetPopupTest, ConfirmStartsTheGameAgainFromABlankProfile) {
    StartScene(Progress);
    network->FinishInitialize();
    // Saved first so there is a known file to compare with after the reset.
    Profile::SaveLocalProfile();
    const std::string before = data.Read(kFile);
    OpenResetFromTheSettings();
    // The reference turns empty once its object is destroyed, which is how the test tells a
    // rebuilt screen from a reused one.
    engine::Ref<Gameplay> old(&G());

    Press(ResetPopup::kName, ResetPopup::kConfirmButton);
    Frames(3);
    const ProfileData& p = Profile::Data();
    EXPECT_EQ(p.world, 1);
    EXPECT_EQ(p.constructorLevel, 1);
    EXPECT_EQ(p[EntityId::Gold], 0);
    EXPECT_FALSE(p.introPassed);
    EXPECT_EQ(data.Read(kFile), before) << "the file waits for the next save";
    ASSERT_NE(Gameplay::Instance(), nullptr);
    EXPECT_FALSE(old) << "the game screen was built anew";
    EXPECT_EQ(engine.ActiveSceneName(), sapce::kSceneName);
    EXPECT_TRUE(G().Tutorial().Running()) << "a fresh profile starts with the first-run tutorial";
    EXPECT_EQ(Current(), nullptr);

    // The blank profile reaches the file with this save, and replaces the old progress there.
    engine.NotifyQuit();
    EXPECT_EQ(Saved().world, 1);
}

}  // namespace
}  // namespace nf::test
