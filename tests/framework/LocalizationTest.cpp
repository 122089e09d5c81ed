// Language files, lookups and placeholders.
#include <filesystem>
#include <map>
#include <set>

#include "FrameworkFixture.h"
#include "TempAssets.h"
#include "framework/Common.h"
#include "framework/GameRoot.h"
#include "framework/Localization.h"
#include "framework/LocalizedText.h"
#include "framework/Log.h"
#include "framework/Rx.h"
#include "values/Json.h"

namespace nf::test {
namespace {

// Checks loading of language files, key lookup with numbered placeholders, the choice of language
// and the component that shows a translated text. The fixtures write small JSON files into
// temporary assets; RefreshLanguages reads them into tables, and Translate looks keys up in the
// table of the current language. That state is static, so what one refresh loaded is still there
// for the next. Language changes reach LocalizedText through Rx messages, and one suite runs
// against the game's own files instead of temporary ones.
class LocalizationTest : public FrameworkTest {
protected:
    LocalizationTest() {
        // The keys mix upper and lower case on purpose, and the Russian file has only the title,
        // so a lookup that fell through to another language would show.
        assets.WriteLanguage("en-US", R"({"ui.version": "Version {1}", "UI.Title": "Nebula", "progress": "{1} of {2}",
                                          "ratio": "{2}/{1}", "twice": "{1} and {1}"})");
        assets.WriteLanguage("ru-RU", R"({"ui.title": "Небула"})");
    }
    // The device language is kept in engine::app and outlives the fixture, so it is put back for
    // the next test.
    ~LocalizationTest() override { engine::app::SetLanguage(""); }

    TempAssets assets;
};

TEST(LocalizationWithoutFilesTest, EveryLookupGivesItsKey) {
    FrameworkStatics statics;
    TempAssets empty;
    Localization::RefreshLanguages();
    EXPECT_EQ(Localization::Translate("ui.title"), "ui.title");
    // With no language loaded the key comes back even when the second argument is true; once
    // tables are loaded, that argument turns a missing key into an empty text.
    EXPECT_EQ(Localization::Translate("ui.title", true), "ui.title");
    EXPECT_EQ(Localization::Translate("ui.progress", {"5", "10"}), "ui.progress");
}

TEST_F(LocalizationTest, KeysMatchInLowerCaseInTheCurrentLanguageOnly) {
    Localization::RefreshLanguages();
    EXPECT_EQ(Localization::Translate("UI.Title"), "Nebula");  // no language yet: en-US
    EXPECT_EQ(Localization::Translate("ui.TITLE"), "Nebula");
    EXPECT_EQ(Localization::Translate("Missing.Key"), "Missing.Key");
    EXPECT_EQ(Localization::Translate("Missing.Key", true), "");

    Localization::SetLanguageQuietly("ru-RU");
    EXPECT_EQ(Localization::Translate("ui.title"), "Небула");
    EXPECT_EQ(Localization::Translate("progress"), "progress");  // never taken from another language

    // A language without a table can still be set; lookups then give the key and do not fall back
    // to en-US.
    Localization::SetLanguageQuietly("de-DE");
    EXPECT_EQ(Localization::Translate("ui.title"), "ui.title");
}

TEST_F(LocalizationTest, PlaceholdersAreNumberedFromOne) {
    Localization::RefreshLanguages();
    // Placeholder {n} takes the nth value wherever it stands, so "{2}/{1}" with 5 and 10 gives
    // "10/5". A placeholder without a value stays as written, a surplus value is ignored and a
    // repeated placeholder is filled each time.
    const std::vector<std::tuple<std::string, std::vector<std::string>, std::string>> cases = {
        {"progress", {"5", "10"}, "5 of 10"},
        {"ratio", {"5", "10"}, "10/5"},
        {"progress", {"5"}, "5 of {2}"},
        {"ui.version", {"1.2", "extra"}, "Version 1.2"},
        {"twice", {"x"}, "x and x"},
        {"missing", {"x"}, "missing"},
    };
    for (const auto& [key, values, text] : cases) EXPECT_EQ(Localization::Translate(key, values), text) << key;
}

TEST_F(LocalizationTest, SettingTheLanguagePublishesItsCode) {
    Localization::RefreshLanguages();
    std::vector<std::string> published;
    // The message data must hold a std::string, otherwise any_cast throws std::bad_any_cast.
    Rx::Subscribe(MessageId::SwitchLanguage,
                  [&](const std::any& data) { published.push_back(std::any_cast<std::string>(data)); });
    Localization::SetCurrentLanguage("ru-RU");
    EXPECT_EQ(published, (std::vector<std::string>{"ru-RU"}));
    EXPECT_EQ(Localization::currentLanguage(), "ru-RU");
    EXPECT_EQ(Localization::Translate("ui.title"), "Небула");
}

TEST_F(LocalizationTest, DeviceLanguageIsTakenWhenTheTableKnowsIt) {
    // The table maps a device language to one of the game's languages; std::nullopt means that it
    // has no match.
    Localization::SetLanguageTable([](const std::string& device) -> std::optional<std::string> {
        if (device == "ru-RU") return "ru-RU";
        return std::nullopt;
    });
    // RefreshLanguages is what reads the device language, so each change here is followed by a
    // refresh.
    engine::app::SetLanguage("fr-FR");
    Localization::RefreshLanguages();
    EXPECT_EQ(Localization::currentLanguage(), "");

    engine::app::SetLanguage("ru-RU");
    Localization::RefreshLanguages();
    EXPECT_EQ(Localization::currentLanguage(), "ru-RU");

    engine::app::SetLanguage("fr-FR");
    Localization::RefreshLanguages();
    EXPECT_EQ(Localization::currentLanguage(), "ru-RU");  // unknown device language changes nothing
}

TEST_F(LocalizationTest, RefreshKeepsLanguagesItNoLongerFinds) {
    Localization::RefreshLanguages();
    // From here on a refresh reads this second folder, which has no ru-RU file.
    TempAssets other;
    other.WriteLanguage("en-US", R"({"ui.title": "Fleet"})");
    Localization::RefreshLanguages();
    // The Russian table comes from the first refresh: languages are replaced one by one and not
    // cleared beforehand.
    EXPECT_EQ(Localization::LoadedLanguages(), (std::vector<std::string>{"en-US", "ru-RU"}));
    EXPECT_EQ(Localization::Translate("ui.title"), "Fleet");
    EXPECT_EQ(Localization::Translate("progress"), "progress");  // the en-US table was replaced whole
}

struct BadFileCase {
    const char* name;
    const char* json;
    // A part of the expected error message, not the whole text.
    const char* reason;
};

class BadLanguageFileTest : public LocalizationTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadLanguageFileTest, IsSkippedWithItsReasonAndTheLoadedTableStays) {
    // Loads the good file first, so that there is a table which the broken one could damage.
    Localization::RefreshLanguages();
    assets.WriteLanguage("en-US", GetParam().json);
    // Parsing by itself throws, whereas RefreshLanguages below turns the same error into a log
    // entry and carries on.
    EXPECT_THROW(Localization::ParseLanguageFile("en-US", GetParam().json), LocalizationError);
    Localization::RefreshLanguages();
    EXPECT_TRUE(log.HasErrorContaining(std::string("Localization file 'en-US'")));
    EXPECT_TRUE(log.HasErrorContaining(GetParam().reason));
    EXPECT_EQ(Localization::Translate("ui.title"), "Nebula");
}

// One bad entry rejects the whole file: in NumberText the valid 'a' is not taken either. Keys are
// compared in lower case, so 'ui.ok' and 'UI.OK' collide, and the message quotes the second one as
// it was written.
INSTANTIATE_TEST_SUITE_P(
    Files, BadLanguageFileTest,
    ::testing::Values(BadFileCase{"NotJson", "{\"a\": ", "not valid JSON"},
                      BadFileCase{"NotAnObject", "[\"a\"]", "not a JSON object"},
                      BadFileCase{"NumberText", R"({"a": "x", "b": 5})", "the text of 'b' is not a string"},
                      BadFileCase{"NestedText", R"({"a": {"b": "x"}})", "the text of 'a' is not a string"},
                      BadFileCase{"SameKeyInOtherCase", R"({"ui.ok": "OK", "UI.OK": "Ok"})", "has the key 'UI.OK' twice"},
                      BadFileCase{"SameKeyTwice", R"({"ui.ok": "OK", "ui.ok": "Ok"})", "has the key 'ui.ok' twice"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(LocalizationTest, ABrokenFileNeverStopsStartUpAndABrokenActiveLanguageFallsBack) {
    struct Case {
        const char* name;
        const char* active;    // the language in use before start-up
        const char* expected;  // the language in use after it
    };
    for (const Case& c : {Case{"another language is broken", "en-US", "en-US"},
                          Case{"the active language is broken", "ru-RU", "en-US"}}) {
        SCOPED_TRACE(c.name);
        // Tables and host are static and would carry over from the previous pass. Without this
        // reset a Russian table loaded earlier could also hide the broken file, since a refresh
        // keeps old tables.
        Localization::ResetForTests();
        Game::ResetForTests();
        // Broken in both passes, because 'a' and 'A' are the same key in lower case. Only the
        // language active beforehand differs.
        assets.WriteLanguage("ru-RU", R"({"a": "x", "A": "y"})");
        Localization::SetLanguageQuietly(c.active);
        StartInScene(Game::kSplashScene);
        // Localization depends on Log, so logging is ready before a broken file has to be
        // reported.
        Game::UseRegistry(ModuleRegistry({
            {"Log", false, {}, {.Initialize = &Log::Initialize, .OnQuit = {}, .OnFocusChanged = {}}},
            {"Localization", true, {"Log"}, {.Initialize = &Localization::Initialize, .OnQuit = {}, .OnFocusChanged = {}}},
        }));
        Game::Init();
        EXPECT_TRUE(Game::Root()->IsActivated("Localization"));
        EXPECT_TRUE(log.HasErrorContaining("Localization file 'ru-RU' has the key 'A' twice"));
        EXPECT_EQ(Localization::LoadedLanguages(), (std::vector<std::string>{"en-US"}));
        // With ru-RU active no table stands behind it after loading, so start-up switches to
        // en-US; an active en-US is left alone.
        EXPECT_EQ(Localization::currentLanguage(), c.expected);
        EXPECT_EQ(Localization::Translate("ui.title"), "Nebula");
    }
}

// ---- the game's own language files -------------------------------------------------------

class GameLanguageFilesTest : public FrameworkTest {
protected:
    // The old root is saved in the initializer list, before the body replaces it. The shared
    // assets outlive the fixture, so the destructor has to restore it.
    GameLanguageFilesTest() : previousRoot_(engine::Assets::Shared().Root()) {
        engine::Assets::Shared().SetRoot(NF_GAME_ASSETS_DIR);
    }
    ~GameLanguageFilesTest() override { engine::Assets::Shared().SetRoot(previousRoot_); }

private:
    std::filesystem::path previousRoot_;
};

TEST_F(GameLanguageFilesTest, LoadAndTranslateEveryKeyTheFrameworkUses) {
    ASSERT_NO_THROW(Localization::RefreshLanguages());
    EXPECT_EQ(Localization::LoadedLanguages(), (std::vector<std::string>{"en-US", "ru-RU"}));
    for (const char* language : {"en-US", "ru-RU"}) {
        Localization::SetLanguageQuietly(language);
        // Passing true gives an empty text for a missing key, where the default would return the
        // key and hide the gap.
        for (const char* key : {"time.day", "time.hour", "time.minute", "time.second"})
            EXPECT_NE(Localization::Translate(key, true), "") << language << " " << key;
    }
    Localization::SetLanguageQuietly("ru-RU");
    // 3725 seconds are 1 * 3600 + 2 * 60 + 5; the day part is zero and is left out.
    EXPECT_EQ(Common::FormatTimeHuman(3725), "1ч 2м 5с");
}

TEST_F(GameLanguageFilesTest, BothLanguagesHaveTheSameKeys) {
    const auto files = engine::Assets::Shared().LoadTexts(Localization::kFolder);
    // Ends the test before the result is dereferenced below if the folder could not be read.
    ASSERT_TRUE(files);
    std::map<std::string, std::set<std::string>> keys;
    for (const auto& [code, text] : *files) {
        const Json parsed = Json::parse(text);
        // Keys are collected as written, so the files must agree in letter case as well, although
        // lookups ignore it.
        for (const auto& member : parsed.items()) keys[code].insert(member.key());
    }
    EXPECT_EQ(keys.at("en-US"), keys.at("ru-RU"));
}

}  // namespace
}  // namespace nf::test

// ---- LocalizedText -----------------------------------------------------------------------

namespace nf::test {
namespace {

// A minimal text view: the writer installed by the fixture below looks for this component on the
// object.
class Label : public engine::Component {
public:
    std::string text;
};

class LocalizedTextTest : public LocalizationTest {
protected:
    LocalizedTextTest() {
        Localization::RefreshLanguages();
        // LocalizedText hands its finished text to this writer. Returning false tells it that the
        // object has no text view, which it reports as an error.
        LocalizedText::SetTextViewWriter([](engine::GameObject& object, const std::string& text) {
            auto* label = object.GetComponent<Label>();
            if (label) label->text = text;
            return label != nullptr;
        });
    }
    std::pair<engine::GameObject*, Label*> SpawnTitle() {
        engine::GameObject* object = engine.CreateObject("Title");
        // Added before LocalizedText, which writes its text as soon as it is attached and needs
        // the label by then.
        auto* label = object->AddComponent<Label>();
        // The text is built as prefix, translation and suffix, which gives "<b>Nebula!" in
        // English.
        object->AddComponent<LocalizedText>("UI.Title", "<b>", "!");
        return {object, label};
    }
};

TEST_F(LocalizedTextTest, ShowsItsKeyAndFollowsLanguageChanges) {
    auto [object, label] = SpawnTitle();
    EXPECT_EQ(label->text, "<b>Nebula!");

    Localization::SetCurrentLanguage("ru-RU");
    EXPECT_EQ(label->text, "<b>Небула!");

    // The language is changed quietly here, so that GlobalUpdate is the message that brings the
    // new text.
    Localization::SetLanguageQuietly("en-US");
    Rx::Publish(MessageId::GlobalUpdate);
    EXPECT_EQ(label->text, "<b>Nebula!");
}

TEST_F(LocalizedTextTest, RefreshesWhenEnabledAgain) {
    auto [object, label] = SpawnTitle();
    // The language changes while the object is inactive, so enabling it again has to fetch the new
    // text.
    object->SetActive(false);
    Localization::SetLanguageQuietly("ru-RU");
    object->SetActive(true);
    EXPECT_EQ(label->text, "<b>Небула!");
}

TEST_F(LocalizedTextTest, StopsListeningWhenDestroyed) {
    auto [object, label] = SpawnTitle();
    engine.Destroy(object);
    // Destruction is completed by the next frame, so the listeners are counted only after it.
    Frames(1);
    EXPECT_EQ(Rx::ListenerCount(MessageId::SwitchLanguage), 0u);
    EXPECT_EQ(Rx::ListenerCount(MessageId::GlobalUpdate), 0u);
}

TEST_F(LocalizedTextTest, WithoutTextViewItSaysSo) {
    engine.CreateObject("Bare")->AddComponent<LocalizedText>("ui.title");
    EXPECT_TRUE(log.HasErrorContaining("[[Bare | LocalizedText]] has no text view to show 'ui.title'"));
}

}  // namespace
}  // namespace nf::test
