// Every save also writes the cloud copy, and the cloud never costs the player progress.
#include <atomic>
#include <limits>
#include <mutex>
#include <thread>

#include "RemoteProfileFixture.h"

namespace nf::test {
namespace {

// Follows a save from the game to its cloud copy, either in a folder or at a loopback HTTP
// endpoint that the test can take down, slow or hold. Uploads happen off the main thread, so the
// tests trigger a save and then step frames until the copy or a log line appears. Where something
// must not happen there is nothing to wait for, and Settle lets a short time pass instead. Server
// handlers run on threads of their own and share their records with the test under a mutex, which
// the test must not hold while it waits. The local file has to exist before the host starts.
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
        // Each step saves a world number of its own, 11 to 13, so the wait below can't be
        // satisfied by the copy the previous step left.
        Profile::Data().world = ++world;
        step.act(engine);
        // The copy is written while the test is looking, so an empty read means not there yet and
        // is not given to the parser.
        ASSERT_TRUE(PumpUntil([&] { return !CloudCopy().empty() && ParseProfileText(CloudCopy()).world == world; }));
        EXPECT_EQ(CloudCopy(), data.Read(kFile)) << "the cloud copy is the text of profile.json";
    }
}

TEST_F(RemoteProfileSaveTest, WhatPlayBrokeIsMendedBeforeTheCloudCopyIsMade) {
    data.Write(kFile, ProfileWith(500, 2));
    Start(Settings(cloudFolder.string()));
    // NaN can arise during play but is not accepted when a profile is read back, so it has to be
    // gone before the text is made. The world number checked below shows that the rest of the
    // profile survived the mending.
    Profile::Data().SetItem(EntityId::Gold, std::numeric_limits<double>::quiet_NaN());
    RemoteProfile::SaveRemoteProfile();  // as on quit: the cloud copy without a local save first
    ASSERT_TRUE(PumpUntil([&] { return !CloudCopy().empty(); }));
    EXPECT_EQ(CloudCopy().find("NaN"), std::string::npos);
    EXPECT_EQ(ParseProfileText(CloudCopy()).world, 2);
}

TEST_F(RemoteProfileSaveTest, AnUnreadableCloudCopyIsNeverOverwritten) {
    // The closing brace is missing, so the text can't be parsed, although it shows far more
    // experience than the 10 in the local file.
    WriteCloudCopy("{\"world\": 8, \"resources\": {\"Exp\": 99999}, \"from\": \"a newer version\"");
    data.Write(kFile, ProfileWith(10, 1));
    Start(Settings(cloudFolder.string()));
    Profile::Data().world = 2;
    AutoSave::ForceSave();
    // A wrong upload would come late and from another thread, so the copy is compared only after
    // time for it has passed.
    Settle();
    EXPECT_EQ(Saved().world, 2) << "the local save goes on";
    EXPECT_EQ(CloudCopy(), "{\"world\": 8, \"resources\": {\"Exp\": 99999}, \"from\": \"a newer version\"");
    EXPECT_TRUE(log.HasErrorContaining("stays untouched until it can be read"));
}

// An endpoint that is down at start-up and up again later.
class RemoteProfileEndpointTest : public RemoteProfileTest {
protected:
    // Runs before the test body, so the local profile with 1000 experience is in place when the
    // body starts the host. The endpoint tests measure their cloud copies against that number.
    void SetUp() override { data.Write(kFile, ProfileWith(1000, 3)); }

    // Written by the test and read by the server's threads, hence atomic. It starts as false, so a
    // test that wants a working endpoint must raise it before Start.
    std::atomic<bool> up{false};
    // Guards the documents and the recorded headers, which handlers and the test both use.
    std::mutex mutex;
    std::map<std::string, std::string> documents;
    std::vector<std::string> authorizations;
    // Declared after the members its handlers use: it is built last and destroyed first, so no
    // handler meets a mutex or map that is already gone.
    LoopbackServer server{[this](httplib::Server& http, LoopbackServer&) {
        http.Get("/saves/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            // The header is recorded before the outage check, so refused requests count in the
            // token test as well.
            authorizations.push_back(req.get_header_value("Authorization"));
            if (!up) {
                res.status = 503;
                return;
            }
            const auto it = documents.find(req.matches[1]);
            // A missing document answers 404, unlike the 503 of an outage. The first allows a
            // first copy to be written, while after the second the copy up there is still unknown.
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

    // Returns a copy made under the lock, since a handler may replace the document at any moment.
    // It takes the mutex itself, so calling it with the mutex held would deadlock.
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
    // Taken only after the last wait and the last call of Document, which need the same mutex.
    std::lock_guard lock(mutex);
    for (const auto& header : authorizations) EXPECT_EQ(header, "Bearer " + token);
    EXPECT_FALSE(LogMentions(token));
}

TEST_F(RemoteProfileEndpointTest, AFailedCloudWriteLeavesTheLocalFileWhole) {
    up = true;
    Start(Settings(server.Url("/saves")));
    // The outage begins after the sync at the start has finished, so it is the upload that fails
    // and not the first read.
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
        // The inner block releases the mutex before the save, whose requests need it in the
        // handlers.
        std::lock_guard lock(mutex);
        documents["profile.json"] = ProfileWith(80000, 9);  // another device got further
    }
    // The endpoint is still down, so the save can't learn what the cloud holds and must not put
    // anything there.
    AutoSave::ForceSave();
    Settle();
    EXPECT_EQ(*Document("profile.json"), ProfileWith(80000, 9)) << "down: nothing is written";

    up = true;
    AutoSave::ForceSave();
    // The endpoint answers now, and the save reads the copy first: 80000 against 1000 in the local
    // profile, so the upload is dropped and reported.
    ASSERT_TRUE(PumpUntil([&] { return log.HasErrorContaining("holds more experience"); }));
    Settle();
    EXPECT_EQ(*Document("profile.json"), ProfileWith(80000, 9)) << "more progress up there: kept";

    {
        std::lock_guard lock(mutex);
        // Now the copy is behind, 20 against 1000, and the next save may replace it.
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
    // The same message is logged as in an outage, but here the answer was that no copy exists, so
    // the save goes ahead.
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
    // Waits for the score reported last. An earlier upload may hold only "worlds" and would differ
    // from the local file compared below.
    ASSERT_TRUE(PumpUntil([&] {
        const auto doc = Document(Leaderboard::FILENAME);
        return doc && doc->find("bosses") != std::string::npos;
    }));
    EXPECT_EQ(*Document(Leaderboard::FILENAME), data.Read(Leaderboard::FILENAME));

    // Empties the scores in memory, so the answer below can only come from the file.
    Leaderboard::ResetForTests();
    EXPECT_EQ(Leaderboard::Best("worlds").value().score, 12) << "read back from the data folder";
}

// An endpoint whose uploads take a while, so that saves pile up behind the one on its way.
class CloudCoalescingTest : public RemoteProfileTest {
protected:
    // The server member is already running when the constructor's body asks it for its address.
    CloudCoalescingTest() { cloud.UseStore(engine::net::MakeCloudStore(slow.Url("/saves"), token, {})); }

    // Frames until the last upload holds `text`, then a while more.
    bool LastUploadIs(const std::string& text) {
        // Compares the last body only, since how many saves went up before it depends on timing.
        // The mutex is held for one look at a time, so the handler can add its body between two
        // frames.
        const bool arrived = PumpUntil([&] {
            std::lock_guard lock(mutex);
            return !bodies.empty() && bodies.back() == text;
        });
        Settle();
        return arrived;
    }

    std::mutex mutex;
    std::vector<std::string> bodies;
    // The stall comes before the mutex is taken; the other way round, each slow upload would block
    // the test's own look at the bodies.
    LoopbackServer slow{[this](httplib::Server& http, LoopbackServer& self) {
        http.Put("/saves/(.*)", [this, &self](const httplib::Request& req, httplib::Response& res) {
            self.Stall(std::chrono::milliseconds(50));
            std::lock_guard lock(mutex);
            bodies.push_back(req.body);
            res.status = 204;
        });
    }};
    PlayCloudDataManager& cloud = PlayCloudDataManager::Instance();
};

TEST_F(CloudCoalescingTest, SavesMadeWhileOneIsOnItsWayCollapseIntoTheNewest) {
    for (int i = 1; i <= 5; ++i) cloud.SaveToCloud("save " + std::to_string(i));
    ASSERT_TRUE(LastUploadIs("save 5"));
    std::lock_guard lock(mutex);
    // One body is possible too, when all five saves are asked for before the first is picked up.
    // With the first on its way, saves 2 to 4 are replaced and only 5 follows.
    EXPECT_LE(bodies.size(), 2u) << "the first, then only the newest";
    for (const auto& body : bodies) EXPECT_FALSE(body.empty());
}

TEST_F(CloudCoalescingTest, CloudTextsAreMadeOffTheMainThreadOnlyForTheSavesThatGo) {
    // Both members are atomic because the texts are made on another thread than the one that
    // checks them.
    struct Made {
        std::atomic<int> count{0};
        std::atomic<bool> onMainThread{false};
    };
    // Shared with the requests, which belong to a manager that outlives this test body.
    auto made = std::make_shared<Made>();
    const auto mainThread = std::this_thread::get_id();
    for (int i = 1; i <= 5; ++i)
        cloud.SaveToCloud([made, mainThread, i] {
            ++made->count;
            if (std::this_thread::get_id() == mainThread) made->onMainThread = true;
            return "save " + std::to_string(i);
        });
    ASSERT_TRUE(LastUploadIs("save 5"));
    EXPECT_FALSE(made->onMainThread);
    EXPECT_LE(made->count, 2) << "a replaced request is never made into text";
    std::lock_guard lock(mutex);
    // Each text made was also uploaded, so none was made in vain.
    EXPECT_EQ(static_cast<int>(bodies.size()), made->count.load());
}

TEST_F(RemoteProfileTest, AHangingPeerHoldsTheQuitForAboutASecondAtMost) {
    // The two grace periods are what the worker may use up when it is destroyed; the half second
    // on top is slack for a slow machine.
    const auto bound = engine::net::SerialWorker::kFinishGrace + engine::net::SerialWorker::kCancelGrace +
                       std::chrono::milliseconds(500);
    for (const auto& script : {ScriptedPeer::Script(ScriptedPeer::TrickleHead), ScriptedPeer::Script(ScriptedPeer::SilentAfterRequest)}) {
        ScriptedPeer peer(script);
        std::chrono::steady_clock::time_point quitting;
        // The callback may still run after the manager is gone, so the counter is shared and not
        // tied to the inner block.
        auto failures = std::make_shared<std::atomic<int>>(0);
        {
            PlayCloudDataManager cloud;  // as the program's at its end
            cloud.OnSaveFailure([failures](const std::string&) { ++*failures; });
            engine::net::CloudStoreOptions options;
            // Far longer than the bound, so a quit that merely waited for the request to time out
            // would fail the test.
            options.timeout = std::chrono::seconds(60);
            cloud.UseStore(engine::net::MakeCloudStore(peer.Url("/saves"), token, options));
            cloud.SaveToCloud("the save on quit");
            const auto asked = std::chrono::steady_clock::now();
            // The request must have reached the peer before the clock starts, or the quit would be
            // measured with nothing on its way.
            while (peer.connections == 0 && std::chrono::steady_clock::now() - asked < std::chrono::seconds(5))
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ASSERT_EQ(peer.connections, 1);
            // Taken as the last statement of the block: the manager is destroyed at the closing
            // brace, and that is the time being measured.
            quitting = std::chrono::steady_clock::now();
        }
        EXPECT_LT(std::chrono::steady_clock::now() - quitting, bound);
        EXPECT_TRUE(PumpUntil([&] { return *failures > 0; })) << "the save cut off is reported, not lost silently";
    }
}

// The first sync's read is held by the peer until the test lets it answer.
class RemoteProfileHeldSyncTest : public RemoteProfileTest {
protected:
    std::atomic<bool> answer{false};
    std::mutex mutex;
    std::vector<std::string> puts;
    bool answered = false;
    LoopbackServer server{[this](httplib::Server& http, LoopbackServer& self) {
        http.Get("/saves/profile.json", [this, &self](const httplib::Request&, httplib::Response& res) {
            // The hold ends after at most 500 × 10 ms, so a test that fails before raising the
            // flag doesn't leave the handler waiting for good.
            for (int i = 0; i < 500 && !answer; ++i) self.Stall(std::chrono::milliseconds(10));
            std::lock_guard lock(mutex);
            answered = true;
            res.set_content(ProfileWith(500, 2), "application/json");  // behind the local profile
        });
        http.Put("/saves/profile.json", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            // The handler itself checks the order, since afterwards the test would see only that
            // both requests had come.
            EXPECT_TRUE(answered) << "written before the copy up there was read";
            puts.push_back(req.body);
            res.status = 204;
        });
    }};
};

TEST_F(RemoteProfileHeldSyncTest, SavesAskedForDuringTheSyncGoAfterItAsTheNewestOne) {
    data.Write(kFile, ProfileWith(1000, 3));
    // Init instead of Start, because Start waits for the sync to end and this server holds it back
    // until later in the test.
    Init(Settings(server.Url("/saves")));
    Frames(1);
    for (int world : {5, 6, 7}) {
        Profile::Data().world = world;
        AutoSave::ForceSave();
        Frames(1);
    }
    EXPECT_EQ(Saved().world, 7) << "the local file does not wait";
    answer = true;
    // Frames only until the read's answer is in: an autosave tick must not do the job.
    for (int frame = 0; frame < 600 && RemoteProfile::Syncing(); ++frame) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(RemoteProfile::Syncing());
    // Shows that no periodic autosave has come due yet, so the upload must stem from the saves
    // asked for during the sync.
    ASSERT_LT(engine.Time().time, AutoSave::kPeriodSeconds);
    const auto asked = std::chrono::steady_clock::now();
    const auto putCount = [&] {
        std::lock_guard lock(mutex);
        return puts.size();
    };
    // Sleeps without stepping frames: the waiting save has to go out by itself, and the game time
    // can't advance to an autosave.
    while (putCount() == 0 && std::chrono::steady_clock::now() - asked < std::chrono::seconds(5))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Settle();
    std::lock_guard lock(mutex);
    // Worlds 5 and 6 were overtaken while the sync was running, so exactly one upload is left, the
    // one with world 7.
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(ParseProfileText(puts[0]).world, 7);
}

TEST_F(RemoteProfileTest, TheLeaderboardStaysLocalWithAFolderAndSurvivesABadFile) {
    Start(Settings(cloudFolder.string()));
    // The bad file is written after the start and before the first score. Reporting then meets it,
    // logs the error and begins a new list.
    data.Write(Leaderboard::FILENAME, "{ broken");
    Leaderboard::ReportScore("worlds", 4);
    EXPECT_TRUE(log.HasErrorContaining("unreadable"));
    EXPECT_EQ(Leaderboard::Best("worlds").value().score, 4);
    Settle();
    // Only an endpoint receives the leaderboard; with a folder as the target it stays in the data
    // folder.
    EXPECT_FALSE(std::filesystem::exists(cloudFolder / Leaderboard::FILENAME));
}

}  // namespace
}  // namespace nf::test
