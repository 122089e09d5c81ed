// CheckConfigMaybeNew: the five outcomes and unreadable texts, against the current record of
// an application at 1.2.5.
#include "RemoteConfigFixture.h"

namespace nf::test {
namespace {

using Lines = std::vector<std::string>;

// Feeds configuration texts straight to RemoteConfig::CheckConfigMaybeNew, without a server, and
// looks at what each leaves behind: the settled promise, the log, the update status and link, the
// published payloads, the record in Config and the saved file. The fixture starts the host with
// its Config module first, so there is a record to compare against. Config and RemoteConfig keep
// their state in statics, so a test that loops over cases has to undo what one case changed before
// the next begins. The table row here holds the expected result of one version relation.
struct CheckCase {
    const char* name;
    std::string text;
    bool requireMajorUpdate;
    Lines lines;  // from "Config updated from server : ..." on, without that line
    UpdateStatusData status;
    std::string link;
    bool adopted;  // the record and "config.json" are the remote ones
    bool rejected;
};

class CheckConfigTest : public RemoteConfigTest {
protected:
    // StartConfig also subscribes to AppUpdateRequired, which is what fills `published` for the
    // checks below.
    void SetUp() override { StartConfig(); }
};

TEST_F(CheckConfigTest, EachVersionRelationHasItsOutcome) {
    // The 9 marks the remote record: an adopting case must show it in Config::Data(), and the
    // other cases must still show the value copied before the call.
    const std::string v127 = RemoteText("1.2.7", 9);
    const CheckCase cases[] = {
        {"nothing configured", "{}", false,
         {"RemoteConfig: no need to update (4)", "RemoteConfig: checking finished"}, UpdateStatusData::Ok, "", false, false},
        {"same version", RemoteText("1.2.5", 9), false,
         {"RemoteConfig: no need to update (4)", "RemoteConfig: checking finished"}, UpdateStatusData::Ok, "", false, false},
        {"older version", RemoteText("1.1.9", 9), false,
         {"RemoteConfig: no need to update (4)", "RemoteConfig: checking finished"}, UpdateStatusData::Ok, "", false, false},
        {"newer build", v127, false,
         {"Saved local Config... ", "RemoteConfig: config updated automatically (3)", "RemoteConfig: checking finished"},
         UpdateStatusData::Ok, "", true, false},
        {"newer minor", RemoteText("1.3.0", 9), false,
         {"RemoteConfig: update available but optional (2)", "RemoteConfig: checking finished"},
         UpdateStatusData::UpdateAvailable, "https://store.example/v1.3.0", false, false},
        {"newer major", RemoteText("2.0.0", 9), false,
         {"RemoteConfig: no need to update (1)", "RemoteConfig: checking finished"}, UpdateStatusData::UpdateRequired,
         "https://store.example/v2.0.0", false, false},
        {"newer major, required", RemoteText("2.0.0", 9), true, {"RemoteConfig: need to global update"},
         UpdateStatusData::UpdateRequired, "https://store.example/v2.0.0", false, true},
        {"newer minor without a link", R"({"version": "1.3.0", "updateLinks": {}})", false,
         {"RemoteConfig: update available but optional (2)", "RemoteConfig: checking finished"},
         UpdateStatusData::UpdateAvailable, "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: the file an earlier case saved has to be gone before LoadLocalConfig,
        // which would otherwise read the adopted 1.2.7 back in and change the version the next
        // case is compared with.
        RemoteConfig::ResetForTests();
        data.Remove(Config::CONFIG_FILENAME);
        Config::LoadLocalConfig();
        published.clear();
        // A static flag, so it is written for each case; otherwise the true of "newer major,
        // required" would carry over to the row after it.
        ConfigData::requireMajorUpdate = c.requireMajorUpdate;
        // A copy, not a reference, because adoption replaces what Config::Data() returns.
        const ConfigData before = Config::Data();

        // No frame is stepped before the promise is examined, so the check has to settle it within
        // the call.
        const auto done = RemoteConfig::CheckConfigMaybeNew(c.text);

        // LinesFrom gives nothing when the announcement was not logged; the guard then avoids
        // erasing from an empty vector, and the comparison fails because each row expects at least
        // one line.
        Lines after = LinesFrom("Config updated from server : " + c.text);
        if (!after.empty()) after.erase(after.begin());
        after.erase(std::remove_if(after.begin(), after.end(),
                                   [](const std::string& l) { return l.rfind("[[UTILS]]", 0) == 0; }),
                    after.end());
        EXPECT_EQ(after, c.lines);
        EXPECT_EQ(done.IsRejected(), c.rejected);
        EXPECT_EQ(done.IsResolved(), !c.rejected);
        EXPECT_EQ(RemoteConfig::UpdateStatus(), c.status);
        EXPECT_EQ(RemoteConfig::UpdateLink(), c.link);
        // Both 2.0.0 rows publish once, whether or not the flag makes the update mandatory; the
        // flag decides only between resolving and rejecting. An optional minor update sets its
        // link but publishes nothing.
        EXPECT_EQ(published.size(), c.status == UpdateStatusData::UpdateRequired ? 1u : 0u);
        // front() on an empty vector is undefined, and a failed EXPECT above does not stop the
        // test.
        if (!published.empty()) {
            EXPECT_EQ(published.front(), c.link);
        }
        EXPECT_EQ(Config::Data().worldsInSegment, c.adopted ? 9 : before.worldsInSegment);
        EXPECT_EQ(data.Has(Config::CONFIG_FILENAME), c.adopted);
        if (c.adopted) {
            // Parsing the file back and comparing whole records shows that saving loses no member
            // that equality looks at.
            EXPECT_EQ(FromJsonText<ConfigData>(data.Read(Config::CONFIG_FILENAME)), Config::Data());
        }
        EXPECT_EQ(Game::Meta(), FromJsonText<BaseConfigData>(c.text).version) << "the splash screen shows it";
        // Needed because the two 2.0.0 rows have identical text: LinesFrom stops at the first
        // match, so it would start at the earlier row's announcement and return the lines of both.
        log.lines.clear();
    }
}

TEST_F(CheckConfigTest, ARequiredUpdateRejectsWithTheStoreLink) {
    ConfigData::requireMajorUpdate = true;
    const auto done = RemoteConfig::CheckConfigMaybeNew(RemoteText("3.0.1"));
    // ASSERT rather than EXPECT, since rethrow_exception below must not be given a null pointer.
    // An exception of another type is not caught here and fails the test by leaving its body.
    ASSERT_TRUE(done.IsRejected());
    try {
        std::rethrow_exception(done.GetError());
    } catch (const NeedUpdateApplicationException& e) {
        EXPECT_EQ(e.updateLink, "https://store.example/v3.0.1");
    }
}

TEST_F(CheckConfigTest, UnreadableOrUnusableTextsChangeNothing) {
    struct Case {
        const char* name;
        std::string text;
        const char* errorPart;
    };
    // The 1.2.8 rows are newer builds than 1.2.5, so their version alone would get them adopted;
    // only the shape or the value of worldsInSegment stands against them. The last one uses the
    // largest 32-bit int.
    const Case cases[] = {
        {"html", "<html><body>502 Bad Gateway</body></html>", "parse"},
        {"bad version", R"({"version": "1.2.x"})", "1.2.x"},
        {"array", "[1, 2]", ""},
        {"newer build of the wrong shape", R"({"version": "1.2.8", "worldsInSegment": "many"})", "worldsInSegment"},
        {"newer build the rules cannot use", RemoteText("1.2.8", 0), "worldsInSegment"},
        {"a map too large to draw", RemoteText("1.2.8", 2147483647), "worldsInSegment must be at most"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.lines.clear();
        Game::SetMeta("before");
        // No reset is needed between these cases, because each is expected to leave both the
        // record and the folder as they were.
        const ConfigData before = Config::Data();
        const auto done = RemoteConfig::CheckConfigMaybeNew(c.text);
        // Unreadable input resolves the promise; rejection is kept for a required major update, so
        // a broken answer cannot block the caller.
        EXPECT_TRUE(done.IsResolved());
        EXPECT_TRUE(log.HasErrorContaining(c.errorPart));
        EXPECT_EQ(Config::Data(), before);
        EXPECT_FALSE(data.Has(Config::CONFIG_FILENAME));
        EXPECT_EQ(RemoteConfig::UpdateStatus(), UpdateStatusData::Ok);
    }
}

TEST_F(CheckConfigTest, AnAdoptedRecordIsKeptAtTheNextStart) {
    RemoteConfig::CheckConfigMaybeNew(RemoteText("1.2.7", 9));
    // Empties the record in memory, so the 1.2.7 and the 9 below can come only from the file that
    // adoption saved.
    Config::ResetForTests();
    Config::LoadLocalConfig();
    EXPECT_EQ(Config::Data().version, "1.2.7");
    EXPECT_EQ(Config::Data().worldsInSegment, 9);
}

TEST_F(CheckConfigTest, AMendedRecordServesThisRunAndIsNeverSaved) {
    struct Case {
        const char* name;
        const char* members;
        std::function<bool(const ConfigData&)> mended;
        const char* line;
    };
    // Each row spoils one member, and its predicate expects that member to return to the value of
    // a default ConfigData. The falling wave curve begins at 10, so looking at the first world
    // alone would not reveal it. NaN is written as a string because JSON has no literal for it.
    const Case cases[] = {
        {"no advertisement units", R"("adIds": {})",
         [](const ConfigData& c) { return c.adIds.Count() == 3 && c.GetAdId(AdType::Rewarded, false) == ConfigData{}.GetAdId(AdType::Rewarded, false); },
         "adIds.Rewarded is missing"},
        {"no waves", R"("waveCountByWorld": {"offset": 0})",
         [](const ConfigData& c) { return c.waveCountByWorld == ConfigData{}.waveCountByWorld; }, "waveCountByWorld gives fewer"},
        {"waves that run out in later worlds", R"("waveCountByWorld": {"offset": 10, "linearMultiplier": -1})",
         [](const ConfigData& c) { return c.waveCountByWorld == ConfigData{}.waveCountByWorld; }, "waveCountByWorld gives fewer"},
        {"NaN curve", R"("levelExp": {"offset": "NaN"})",
         [](const ConfigData& c) { return c.levelExp == ConfigData{}.levelExp; }, "levelExp is not a finite curve"},
        {"ships past the pictures", R"("maxShipLevel": 2147483647)",
         [](const ConfigData& c) { return c.maxShipLevel == ConfigData{}.maxShipLevel; }, "maxShipLevel 2147483647"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.lines.clear();
        RemoteConfig::CheckConfigMaybeNew(std::string(R"({"version": "1.2.8", )") + c.members + "}");
        EXPECT_EQ(Config::Data().version, "1.2.8");
        EXPECT_TRUE(c.mended(Config::Data()));
        EXPECT_TRUE(log.HasErrorContaining(std::string("the remote configuration: ") + c.line));
        EXPECT_FALSE(data.Has(Config::CONFIG_FILENAME)) << "the next start asks again";
        // Without this the next case would start from a record already at 1.2.8, and the version
        // check would pass even if its text were ignored.
        Config::SetData(BaseConfigData::CreateDefault());
    }
}

TEST_F(CheckConfigTest, AHugeRecordReachesTheLogAsItsHeadOnly) {
    std::string padding;
    // Adds 8 characters plus the digits of i each time, about 0.9 MB in all, so a log line holding
    // the whole text would be far above the 1024 limit below. The names mean nothing to the record
    // and must not prevent its use.
    for (int i = 0; i < 70000; ++i) padding += ", \"k" + std::to_string(i) + "\": 1";
    RemoteConfig::CheckConfigMaybeNew(R"({"version": "1.2.8")" + padding + "}");
    for (const auto& line : log.Texts()) EXPECT_LT(line.size(), 1024u) << line.substr(0, 80);
    EXPECT_EQ(Config::Data().version, "1.2.8") << "the record itself is used whole";
}

}  // namespace
}  // namespace nf::test
