// Every save also writes the cloud copy, and the cloud never costs the player progress.
#include <mutex>

#include "RemoteProfileFixture.h"

namespace nf::test {
namespace {

class RemoteProfileSaveTest : public RemoteProfileTest {};

TEST_F(RemoteProfileSaveTest, AutosaveFocusLossAndQuitWriteTheCloudCopy) {
    data.Write(kFile, ProfileWith(500, 2));
    Start(Settings(cloudFolder.string()));
    struct Step {
        const char* name;
        std::function<void(engine::Engine&)> act;
    };
    const Step steps[] = {
        {"autosave", [](engine::Engine&) { AutoSave::ForceSave(); }},
        {"focus loss", [](engine::Engine& e) { e.NotifyFocus(false); }},
        {"quit", [](engine::Engine& e) { e.NotifyQuit(); }},
    };
    int world = 10;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        Profile::Data().world = ++world;
        step.act(engine);
        ASSERT_TRUE(PumpUntil([&] { return !CloudCopy().empty() && ParseProfileText(CloudCopy()).world == world; }));
        EXPECT_EQ(CloudCopy(), data.Read(kFile)) << "the cloud copy is the text of profile.json";
    }
}

TEST_F(RemoteProfileSaveTest, AnUnreadableCloudCopyIsNeverOverwritten) {
    WriteCloudCopy("{\"world\": 8, \"resources\": {\"Exp\": 99999}, \"from\": \"a newer version\"");
    data.Write(kFile, ProfileWith(10, 1));
    Start(Settings(cloudFolder.string()));
    Profile::Data().world = 2;
    AutoSave::ForceSave();
    Settle();
    EXPECT_EQ(Saved().world, 2) << "the local save goes on";
    EXPECT_EQ(CloudCopy(), "{\"world\": 8, \"resources\": {\"Exp\": 99999}, \"from\": \"a newer version\"");
    EXPECT_TRUE(log.HasErrorContaining("stays untouched until it can be read"));
}

// An endpoint that is down at start-up and up again later.
class RemoteProfileEndpointTest : public RemoteProfileTest {
protected:
    void SetUp() override { data.Write(kFile, ProfileWith(1000, 3)); }

    std::atomic<bool> up{false};
    std::mutex mutex;
    std::map<std::string, std::string> documents;
    std::vector<std::string> authorizations;
    LoopbackServer server{[this](httplib::Server& http, LoopbackServer&) {
        http.Get("/saves/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            authorizations.push_back(req.get_header_value("Authorization"));
            if (!up) {
                res.status = 503;
                return;
            }
            const auto it = documents.find(req.matches[1]);
            if (it == documents.end()) res.status = 404;
            else res.set_content(it->second, "application/json");
        });
        http.Put("/saves/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            authorizations.push_back(req.get_header_value("Authorization"));
            if (!up) {
                res.status = 503;
                return;
            }
            documents[req.matches[1]] = req.body;
            res.status = 204;
        });
    }};

    std::optional<std::string> Document(const std::string& name) {
        std::lock_guard lock(mutex);
        const auto it = documents.find(name);
        if (it == documents.end()) return std::nullopt;
        return it->second;
    }
};

TEST_F(RemoteProfileEndpointTest, TheProfileGoesUpWithTheTokenThatNeverReachesTheLog) {
    up = true;
    Start(Settings(server.Url("/saves")));
    Profile::Data().world = 5;
    AutoSave::ForceSave();
    ASSERT_TRUE(PumpUntil([&] { return Document("profile.json").has_value(); }));
    EXPECT_EQ(ParseProfileText(*Document("profile.json")).world, 5);
    std::lock_guard lock(mutex);
    for (const auto& header : authorizations) EXPECT_EQ(header, "Bearer " + token);
    EXPECT_FALSE(LogMentions(token));
}

TEST_F(RemoteProfileEndpointTest, AFailedCloudWriteLeavesTheLocalFileWhole) {
    up = true;
    Start(Settings(server.Url("/saves")));
    up = false;
    Profile::Data().world = 6;
    AutoSave::ForceSave();
    ASSERT_TRUE(PumpUntil([&] { return log.HasErrorContaining("Cloud save of profile.json failed"); }));
    EXPECT_EQ(Saved().world, 6);
    EXPECT_FALSE(LogMentions(token));
}

TEST_F(RemoteProfileEndpointTest, AfterAnOutageAtStartTheCloudCopyIsReadBeforeItIsReplaced) {
    Start(Settings(server.Url("/saves")));
    EXPECT_TRUE(log.HasErrorContaining("Can't load from cloud"));
    {
        std::lock_guard lock(mutex);
        documents["profile.json"] = ProfileWith(80000, 9);  // another device got further
    }
    AutoSave::ForceSave();
    Settle();
    EXPECT_EQ(*Document("profile.json"), ProfileWith(80000, 9)) << "down: nothing is written";

    up = true;
    AutoSave::ForceSave();
    ASSERT_TRUE(PumpUntil([&] { return log.HasErrorContaining("holds more experience"); }));
    Settle();
    EXPECT_EQ(*Document("profile.json"), ProfileWith(80000, 9)) << "more progress up there: kept";

    {
        std::lock_guard lock(mutex);
        documents["profile.json"] = ProfileWith(20, 1);
    }
    Profile::Data().world = 4;
    AutoSave::ForceSave();
    ASSERT_TRUE(PumpUntil([&] { return ParseProfileText(*Document("profile.json")).world == 4; }));
}

TEST_F(RemoteProfileEndpointTest, AFreshEndpointGetsTheFirstCopy) {
    up = true;
    Start(Settings(server.Url("/saves")));
    EXPECT_TRUE(log.HasErrorContaining("Can't load from cloud")) << "no copy yet is reported";
    AutoSave::ForceSave();
    ASSERT_TRUE(PumpUntil([&] { return Document("profile.json").has_value(); }));
}

TEST_F(RemoteProfileEndpointTest, TheLeaderboardIsKeptLocallyAndSentToTheEndpoint) {
    up = true;
    Start(Settings(server.Url("/saves")));
    Leaderboard::ReportScore("worlds", 12);
    Leaderboard::ReportScore("worlds", 9);
    Leaderboard::ReportScore("bosses", 3);
    ASSERT_EQ(Leaderboard::Best("worlds").value().score, 12) << "the best score stays";
    EXPECT_EQ(Leaderboard::Best("worlds")->player, SystemUserName());
    EXPECT_FALSE(Leaderboard::Best("prestige").has_value());
    ASSERT_TRUE(PumpUntil([&] {
        const auto doc = Document(Leaderboard::FILENAME);
        return doc && doc->find("bosses") != std::string::npos;
    }));
    EXPECT_EQ(*Document(Leaderboard::FILENAME), data.Read(Leaderboard::FILENAME));

    Leaderboard::ResetForTests();
    EXPECT_EQ(Leaderboard::Best("worlds").value().score, 12) << "read back from the data folder";
}

TEST_F(RemoteProfileTest, SavesMadeWhileOneIsOnItsWayCollapseIntoTheNewest) {
    std::mutex mutex;
    std::vector<std::string> bodies;
    LoopbackServer slow([&](httplib::Server& http, LoopbackServer& self) {
        http.Put("/saves/(.*)", [&](const httplib::Request& req, httplib::Response& res) {
            self.Stall(std::chrono::milliseconds(50));
            std::lock_guard lock(mutex);
            bodies.push_back(req.body);
            res.status = 204;
        });
    });
    PlayCloudDataManager& cloud = PlayCloudDataManager::Instance();
    cloud.UseStore(engine::net::MakeCloudStore(slow.Url("/saves"), token, {}));
    for (int i = 1; i <= 5; ++i) cloud.SaveToCloud("save " + std::to_string(i));
    ASSERT_TRUE(PumpUntil([&] {
        std::lock_guard lock(mutex);
        return !bodies.empty() && bodies.back() == "save 5";
    }));
    Settle();
    std::lock_guard lock(mutex);
    EXPECT_LE(bodies.size(), 2u) << "the first, then only the newest";
    for (const auto& body : bodies) EXPECT_FALSE(body.empty());
}

TEST_F(RemoteProfileTest, TheLeaderboardStaysLocalWithAFolderAndSurvivesABadFile) {
    Start(Settings(cloudFolder.string()));
    data.Write(Leaderboard::FILENAME, "{ broken");
    Leaderboard::ReportScore("worlds", 4);
    EXPECT_TRUE(log.HasErrorContaining("unreadable"));
    EXPECT_EQ(Leaderboard::Best("worlds").value().score, 4);
    Settle();
    EXPECT_FALSE(std::filesystem::exists(cloudFolder / Leaderboard::FILENAME));
}

}  // namespace
}  // namespace nf::test
