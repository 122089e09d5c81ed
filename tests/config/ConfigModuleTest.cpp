// The Config module on the real host: choosing between "config.json" and the defaults, saving,
// refusing unusable records, and the device-language bridge.
#include <optional>
#include <string>
#include <vector>

#include "ModuleHostFixture.h"
#include "config/DeviceLanguage.h"
#include "framework/Localization.h"

namespace nf::test {
namespace {

using Lines = std::vector<std::string>;

// Runs the module inside the host set up by ModuleHostTest, whose `data` folder and `log` the
// tests use to prepare files and read the results.
class ConfigModuleTest : public ModuleHostTest {
protected:
    // Registration has to come before Init, which brings up the registered modules and with them
    // loads the record. Tests therefore write their file or set the device language before calling
    // this.
    void StartHost() {
        StartInScene(Game::kSplashScene);
        RegisterConfigModule();
        Game::Init();
    }
    Lines ConfigLines() const {
        Lines out;
        // Leaving off the first letter matches both "Local Config" and "local Config", so loading
        // and fallback lines are both collected in log order.
        for (const std::string& line : log.Texts())
            if (line.find("ocal Config") != std::string::npos) out.push_back(line);
        return out;
    }
};

TEST_F(ConfigModuleTest, FirstStartWithoutFileUsesDefaultsStampedWithTheAppVersion) {
    StartHost();
    ASSERT_TRUE(Game::Root()->IsActivated("Config"));
    EXPECT_EQ(ConfigLines(), (Lines{"Loading Local Config...", "Can't load local Config, creating a blank one..."}));
    EXPECT_EQ(Config::Data(), BaseConfigData::CreateDefault());
    EXPECT_EQ(Config::Data().version, "1.0.5");
    // Falling back to the defaults does not create a file; that takes an explicit save.
    EXPECT_FALSE(data.Has(Config::CONFIG_FILENAME));
}

struct FileCase {
    const char* name;
    const char* text;
    bool fileRecordUsed;
    Lines logLines;
    // The test framework finds this by argument-dependent lookup and prints the case name instead
    // of the raw bytes of the struct.
    friend void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }
};

// A readable file logs only this line, whether or not its record is then chosen. The second line
// of kBlank appears only when reading fails.
const Lines kLoading{"Loading Local Config..."};
const Lines kBlank{"Loading Local Config...", "Can't load local Config, creating a blank one..."};

// Uses WithParamInterface because ConfigModuleTest already brings in the framework's Test base;
// TestWithParam would add a second one.
class ConfigFileTest : public ConfigModuleTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(ConfigFileTest, ChoosesTheFileOnlyWhenItIsNewerThanTheApp) {
    const FileCase& c = GetParam();
    data.Write(Config::CONFIG_FILENAME, c.text);
    StartHost();

    EXPECT_EQ(ConfigLines(), c.logLines);
    const ConfigData& current = Config::Data();
    if (c.fileRecordUsed) {
        EXPECT_EQ(current.version, "9.0.0");
        EXPECT_EQ(current.worldsInSegment, 7);
        // Members the file leaves out keep their defaults.
        const ConfigData defaults;
        EXPECT_EQ(current.planetThumbs, defaults.planetThumbs);
        EXPECT_EQ(current.weapons, defaults.weapons);
        EXPECT_EQ(current.quests, defaults.quests);
    } else {
        EXPECT_EQ(current, BaseConfigData::CreateDefault());
    }
    EXPECT_EQ(data.Read(Config::CONFIG_FILENAME), c.text) << "loading never rewrites the file";
}

// The app is at 1.0.5 and only a strictly higher version wins, so an equal one loses. A file
// without a version reads as "0.0.0" and loses quietly. A single member of the wrong kind discards
// the whole file, even at version 9.0.0.
INSTANTIATE_TEST_SUITE_P(
    Files, ConfigFileTest,
    ::testing::Values(
        FileCase{"HigherVersion", R"({"version": "9.0.0", "worldsInSegment": 7})", true, kLoading},
        FileCase{"EqualVersion", R"({"version": "1.0.5", "worldsInSegment": 7})", false, kLoading},
        FileCase{"LowerVersion", R"({"version": "1.0.4", "worldsInSegment": 7})", false, kLoading},
        FileCase{"NoVersion", R"({"worldsInSegment": 7})", false, kLoading},
        FileCase{"Malformed", R"({"version": "9.0.0", "worldsInSegment": )", false, kBlank},
        FileCase{"UnparsableVersion", R"({"version": "nine", "worldsInSegment": 7})", false, kBlank},
        FileCase{"WrongMemberKind", R"({"version": "9.0.0", "worldsInSegment": "seven"})", false, kBlank},
        FileCase{"Empty", "", false, kBlank}),
    [](const auto& tested) { return std::string(tested.param.name); });

struct UnusableCase {
    const char* name;
    const char* members;
    const char* fault;
    friend void PrintTo(const UnusableCase& c, std::ostream* os) { *os << c.name; }
};

class UnusableConfigTest : public ConfigModuleTest, public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableConfigTest, NewerFileTheRulesCannotUseFallsBackToTheDefaults) {
    const UnusableCase& c = GetParam();
    // Splices the members into a complete object, for example {"version": "9.0.0",
    // "worldsInSegment": 0}. The version is above the app's, so a fallback here cannot be put down
    // to the file's age.
    data.Write(Config::CONFIG_FILENAME, std::string(R"({"version": "9.0.0", )") + c.members + "}");
    StartHost();
    EXPECT_EQ(Config::Data(), BaseConfigData::CreateDefault());
    // The defaults alone would not show why the file was refused, so the logged reason is checked
    // too.
    EXPECT_TRUE(log.HasErrorContaining(std::string("config.json is unusable, the defaults are used: ") + c.fault));
}

INSTANTIATE_TEST_SUITE_P(
    Values, UnusableConfigTest,
    ::testing::Values(UnusableCase{"ZeroWorldsInSegment", R"("worldsInSegment": 0)", "worldsInSegment must be positive"},
                      UnusableCase{"NegativePlanetThumbs", R"("planetThumbs": -3)", "planetThumbs must be positive"},
                      UnusableCase{"ShortChestDeck", R"("chestDeck": [1])", "chestDeck needs at least 2 chests"}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(ConfigModuleTest, SetDataRefusesAnUnusableRecordAndKeepsTheCurrentOne) {
    StartHost();
    ConfigData usable = Config::Data();
    // 3 marks the last accepted record, so the final check can tell it from both the refused one
    // and an earlier one.
    usable.worldsInSegment = 3;
    EXPECT_TRUE(Config::SetData(usable));
    ConfigData broken = usable;
    broken.worldsInSegment = 0;
    EXPECT_FALSE(Config::SetData(broken));
    EXPECT_EQ(Config::Data().worldsInSegment, 3);
    EXPECT_TRUE(log.HasErrorContaining("worldsInSegment must be positive, found 0"));
}

TEST_F(ConfigModuleTest, SaveBeforeStartIsRefusedAndWritesNothing) {
    // Only the scene is started; the module is neither registered nor initialised, so there is no
    // record yet. Reading it throws, while saving reports the refusal through its result.
    StartInScene(Game::kSplashScene);
    EXPECT_THROW(Config::Data(), std::logic_error);
    EXPECT_TRUE(Config::SaveLocalConfig().IsRejected());
    EXPECT_FALSE(data.Has(Config::CONFIG_FILENAME));
}

TEST_F(ConfigModuleTest, SavedRecordReadsBackAndSavingTwiceWritesTheSameText) {
    StartHost();
    ConfigData newer = Config::Data();
    // The reload below compares this version with the app's, so a lower one would make it return
    // the defaults instead of the saved file.
    newer.version = "9.0.0";
    newer.worldsInSegment = 8;
    newer.chestDeck = {ChestType::Epic, ChestType::Free};
    ASSERT_TRUE(Config::SetData(newer));

    EXPECT_TRUE(Config::SaveLocalConfig().IsResolved());
    const std::string first = data.Read(Config::CONFIG_FILENAME);
    Config::SaveConfig();
    EXPECT_EQ(data.Read(Config::CONFIG_FILENAME), first);
    EXPECT_EQ(log.Count("Saved local Config... "), 2);

    // Drops the record in memory, so the equality below can come only from the file.
    Config::ResetForTests();
    Config::LoadLocalConfig();
    EXPECT_EQ(Config::Data(), newer);
}

TEST_F(ConfigModuleTest, FailedSaveIsLoggedResolvedAndLeavesTheOldFile) {
    data.Write(Config::CONFIG_FILENAME, R"({"version": "1.0.0"})");
    // The folder is changed after the start, so that loading runs normally and only the save
    // fails.
    StartHost();
    // A data folder that cannot exist: its parent is a regular file.
    SetPersistentDataPath((data.Path() / Config::CONFIG_FILENAME / "sub").string());
    // The result resolves even though nothing was written. A caller learns of the failure from the
    // log, not from the returned value.
    EXPECT_TRUE(Config::SaveLocalConfig().IsResolved());
    EXPECT_TRUE(log.HasErrorContaining("Cannot create the folder of"));
    EXPECT_EQ(log.Count("Saved local Config... "), 0);
    EXPECT_EQ(data.Read(Config::CONFIG_FILENAME), R"({"version": "1.0.0"})");
}

TEST_F(ConfigModuleTest, EngineDataFolderIsTheOneTheFilesUse) {
    const std::filesystem::path other = data.Path() / "other";
    std::filesystem::create_directories(other);
    engine::storage::SetDataFolder(other.string());
    // The temporary stream is closed at the end of this statement, so the content is on disk
    // before the host reads it.
    std::ofstream(other / Config::CONFIG_FILENAME) << R"({"version": "9.0.0", "worldsInSegment": 7})";
    StartHost();
    EXPECT_EQ(PersistentDataPath(), other.string());
    EXPECT_EQ(Config::Data().worldsInSegment, 7);
}

struct LanguageCase {
    const char* tag;
    // An empty optional means that the tag matches none of the configured languages.
    std::optional<std::string> name;
    std::optional<std::string> code;
};

TEST(DeviceLanguageTest, PlatformTagsMapToTheConfiguredLanguages) {
    // The language part decides, whatever its case or separator, and the region is replaced by the
    // configured one: "ru_UA" gives "ru-RU" and "en-GB" gives "en-US". A full language name is
    // accepted as well.
    const LanguageCase cases[] = {
        {"ru-RU", "Russian", "ru-RU"}, {"ru", "Russian", "ru-RU"},     {"ru_UA", "Russian", "ru-RU"},
        {"RU-ru", "Russian", "ru-RU"}, {"en-US", "English", "en-US"}, {"en-GB", "English", "en-US"},
        {"English", "English", "en-US"}, {"de-DE", std::nullopt, std::nullopt}, {"", std::nullopt, std::nullopt},
    };
    for (const LanguageCase& c : cases) {
        EXPECT_EQ(DeviceLanguageName(c.tag), c.name) << c.tag;
        EXPECT_EQ(DeviceTranslationCode(c.tag), c.code) << c.tag;
    }
}

TEST_F(ConfigModuleTest, LocalizationTakesTheDeviceLanguageThroughTheConfigTable) {
    // "ru-UA" is not itself in the language table, so the expected "ru-RU" shows that the tag was
    // mapped and not passed through.
    engine::app::SetLanguage("ru-UA");
    StartHost();
    ASSERT_TRUE(Game::Root()->IsActivated("Localization"));
    EXPECT_EQ(Localization::currentLanguage(), "ru-RU");
}

TEST_F(ConfigModuleTest, UnknownDeviceLanguageLeavesLocalizationWithoutOne) {
    engine::app::SetLanguage("de-DE");
    StartHost();
    // There is no fallback to English; the current language stays empty.
    EXPECT_EQ(Localization::currentLanguage(), "");
}

}  // namespace
}  // namespace nf::test
