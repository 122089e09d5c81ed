// A profile exported as one line comes back whole; a text that is not a sane profile of this
// game is refused with the reason, and the current profile stays exactly as it was.
#include <algorithm>

#include "ProfileHostFixture.h"
#include "profile/ProfileTransfer.h"

namespace nf::test {
namespace {

using transfer::Fault;

// Drives export and import through a started host and looks at the profile in memory, the saved
// file and the names in the data folder after an import. Sound texts come from ExportText, while
// TextOfJson wraps hand-written JSON so that a bad profile gets as far as the content checks
// instead of failing as damaged text. The state to be compared is saved before the import under
// test, and the statics are reset before a host is started a second time. The Base64 test needs no
// host and covers the encoding alone.
class ProfileTransferTest : public ProfileHostTest {
protected:
    // A profile well away from the defaults in every kind of member.
    static void Fill(ProfileData& p) {
        p.AddResources({{EntityId::Gold, 1250.5}, {EntityId::Exp, 40000}, {EntityId::Gem, 3}});
        p.settingsMusic = 0.5f;
        p.currentLanguage = "ru-RU";
        p.numberNotation = 2;
        p.statistics.Set(EntityId::Merge, 17);
        p.statistics.Set(EntityId::Boss, 4);
        p.world = 13;
        p.shipsReached = 6;
        p.weaponLevels.Set(EntityId::Missle, 4);
        p.chests.push_back(Chest{ChestType::Huge, {{EntityId::Gold, 7000}}});
        p.ships = {{.level = 3, .position = {1.5f, -2.25f, 0}}, {.level = 5, .position = {}}};
        p.moneyBoost.level = 2;
        p.moneyBoost.started = 1'699'999'000;
        p.moneyBoost.length = 3600;
    }

    // Finds the copies by the ".replaced-" part of their names, because the rest of the name
    // carries a date the test can't predict.
    std::vector<std::string> ReplacedCopies() const {
        std::vector<std::string> copies;
        for (const std::string& name : data.Names())
            if (name.find(".replaced-") != std::string::npos) copies.push_back(name);
        return copies;
    }
};

TEST_F(ProfileTransferTest, ExportThenImportGivesTheSameProfileAndKeepsTheReplacedOne) {
    StartHost();
    Fill(Profile::Data());
    Profile::Data().Migrate();  // as every loaded profile is
    Profile::SaveLocalProfile();
    const ProfileData exported = Profile::Data();
    const std::string text = transfer::ExportText(exported);
    EXPECT_EQ(text.find_first_of("\r\n "), std::string::npos) << "one line, nothing to break in a chat";

    // The current profile must differ from the exported one, or the comparisons below would pass
    // even if the import did nothing. World 2 also marks this profile, so that the kept copy can
    // be told from the imported one.
    Profile::Data() = ProfileData{};
    Profile::Data().world = 2;
    Profile::SaveLocalProfile();
    // The spaces in front and the line break behind stand for what a paste brings along; the
    // import has to strip them.
    const transfer::ReadResult result = Profile::Import("  " + text + "\n");
    EXPECT_EQ(result.fault, Fault::None);
    EXPECT_EQ(ToJsonText(Profile::Data()), ToJsonText(exported));
    EXPECT_EQ(Profile::Data(), exported);
    EXPECT_EQ(GameUtils::GetNumberNotation(), NumberNotation::Engineering) << "its settings take effect";
    EXPECT_EQ(Saved(), exported) << "the imported profile is saved at once";
    const auto copies = ReplacedCopies();
    // An assertion rather than an expectation, since the next line indexes the first copy.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ParseProfileText(data.Read(copies[0])).world, 2) << "the replaced profile is kept as a dated copy";
}

TEST_F(ProfileTransferTest, BadTextsAreRefusedWithTheirReasonAndTouchNothing) {
    const std::string good = transfer::ExportText([] {
        ProfileData p;
        Fill(p);
        return p;
    }());
    struct Case {
        const char* name;
        std::string text;
        Fault fault;
        const char* detail;  // part of what the player is told, when there is one
    };
    std::string changed = good;
    // Swapping A for B and anything else for A makes sure the character really changes, whatever
    // the export put in the middle. The length stays the same, so only the content can give the
    // damage away.
    changed[changed.size() / 2] = changed[changed.size() / 2] == 'A' ? 'B' : 'A';
    // The rows run from texts that fail on their form to texts that are well formed but hold
    // impossible values. In the last row the prefix comes on top of kMaxTextBytes characters,
    // which puts the text just over the limit.
    const Case cases[] = {
        {"empty", "", Fault::Empty, ""},
        {"only white space", " \n\t", Fault::Empty, ""},
        {"another game's text", "{\"world\": 5}", Fault::NotOurs, ""},
        {"truncated", good.substr(0, good.size() / 2), Fault::Damaged, ""},
        {"hash cut off", good.substr(0, good.size() - 3), Fault::Damaged, ""},
        {"one character changed", changed, Fault::Damaged, ""},
        {"not base64", std::string(transfer::kTextPrefix) + "@@@@.00000000", Fault::Damaged, ""},
        {"a list, not a record", transfer::TextOfJson("[1, 2]"), Fault::NotAProfile, "object"},
        {"a member of the wrong type", transfer::TextOfJson(R"({"world": "twelve"})"), Fault::NotAProfile, "world"},
        {"the largest world", transfer::TextOfJson(R"({"world": 2147483647})"), Fault::Hostile, "world 2147483647"},
        {"NaN gold", transfer::TextOfJson(R"({"resources": {"Gold": "NaN"}})"), Fault::Hostile, "resources.Gold"},
        {"negative gems", transfer::TextOfJson(R"({"resources": {"Gem": -1e300}})"), Fault::Hostile, "resources.Gem"},
        {"a ship level past the balance", transfer::TextOfJson(R"({"shipsReached": 100000})"), Fault::Hostile,
         "shipsReached 100000"},
        {"an unknown notation", transfer::TextOfJson(R"({"numberNotation": 7})"), Fault::Hostile, "numberNotation 7"},
        {"huge", std::string(transfer::kTextPrefix) + std::string(transfer::kMaxTextBytes, 'A'), Fault::TooLarge, ""},
    };
    StartHost();
    Profile::Data().world = 9;
    Profile::SaveLocalProfile();
    // Memory, file and names are recorded once, before the loop, so a change left behind by one
    // refused text also fails the rows after it.
    const ProfileData before = Profile::Data();
    const std::string file = data.Read(kFile);
    const auto namesBefore = data.Names();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const transfer::ReadResult result = Profile::Import(c.text);
        EXPECT_EQ(result.fault, c.fault);
        EXPECT_FALSE(result.profile.has_value());
        // Searching for an empty detail succeeds at position 0, so rows without a detail accept
        // whatever message comes back.
        EXPECT_NE(result.detail.find(c.detail), std::string::npos) << result.detail;
        EXPECT_EQ(Profile::Data(), before);
        EXPECT_EQ(data.Read(kFile), file);
        EXPECT_EQ(data.Names(), namesBefore) << "no copy kept, nothing written";
    }
}

TEST_F(ProfileTransferTest, AnOlderFileReadsWithDefaultSettingsAndANewerMemberIsIgnored) {
    data.Write(kFile, R"({"world": 7, "currentLanguage": "ru-RU"})");
    StartHost();
    EXPECT_EQ(Profile::Data().world, 7);
    EXPECT_EQ(Profile::Data().numberNotation, 0);
    EXPECT_EQ(GameUtils::GetNumberNotation(), NumberNotation::Letters);

    // The statics still hold the first profile; without both resets the second start would not
    // begin from the new file.
    Profile::ResetForTests();
    Game::ResetForTests();
    data.Write(kFile, R"({"world": 8, "numberNotation": 1, "aSettingOfALaterVersion": {"x": [1]}})");
    StartHost();
    EXPECT_EQ(Profile::Data().world, 8) << "the file is not taken for a broken one";
    EXPECT_EQ(GameUtils::GetNumberNotation(), NumberNotation::Scientific);
}

TEST(Base64Test, RoundTripsEveryLengthAndRefusesMalformedText) {
    // Lengths 0 to 6 meet each remainder of a division by three at least twice, and so each amount
    // of padding. The empty text must decode to an empty string, not to a missing value.
    for (const char* bytes : {"", "f", "fo", "foo", "foob", "fooba", "foobar"}) {
        const std::string text = transfer::EncodeBase64(bytes);
        EXPECT_EQ(transfer::DecodeBase64(text), std::optional<std::string>(bytes)) << text;
    }
    EXPECT_EQ(transfer::EncodeBase64("foobar"), "Zm9vYmFy");
    EXPECT_EQ(transfer::EncodeBase64("fo"), "Zm8=");
    // In "Zm9=" the character 9 has the value 61, binary 111101, and its last two bits belong to
    // no byte. The encoder leaves them zero and writes 8, value 60, so accepting both would give
    // one content two spellings.
    for (const char* bad : {"Zm8", "Zm=8", "Z===", "Zm9=Zm8=", "Zm9 ", "Zm9=" /* trailing bits set */})
        EXPECT_FALSE(transfer::DecodeBase64(bad).has_value()) << bad;
}

}  // namespace
}  // namespace nf::test
