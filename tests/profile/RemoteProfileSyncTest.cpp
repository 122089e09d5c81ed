// Sign-in and the first sync: the profile with strictly more experience wins, and start-up
// goes on whatever the cloud does.
#include "RemoteProfileFixture.h"
#include "profile/ProfileFileKeeper.h"

namespace nf::test {
namespace {

// Drives sign-in and the first sync against a folder, a loopback HTTP server or a scripted peer
// that stands for the cloud, and checks what ends up in memory, in profile.json and in the cloud
// copy. The usual path is to write the local file and the cloud copy, start the game, pump frames
// until a log line, a save or a flag shows how far the sync got, and then assert. RemoteProfile,
// Profile and Game are reached through static calls, so a test that loops over cases resets them
// and clears the log at the end of a pass, or the next case would start on the last one's state.
constexpr const char* kGameScene = "sapce";

TEST_F(RemoteProfileTest, TheProfileWithStrictlyMoreExperienceIsKeptAndSaved) {
    struct Case {
        const char* name;
        std::optional<std::string> local;  // profile.json, when there is one
        std::string cloud;
        int world;  // of the profile that wins
    };
    // The world number is only a marker: 3 in the local profile and 7 in the cloud one, so reading
    // it back tells who won. Experience decides: 40000 against 50000 takes the cloud's, while
    // 50000 against 50000 is not strictly more and leaves world 3 in place.
    const Case cases[] = {
        {"local ahead", ProfileWith(50000, 3), ProfileWith(40000, 7), 3},
        {"cloud ahead", ProfileWith(40000, 3), ProfileWith(50000, 7), 7},
        {"a tie keeps the local one", ProfileWith(50000, 3), ProfileWith(50000, 7), 3},
        {"fresh install", std::nullopt, ProfileWith(50000, 7), 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files go, because the fresh install case writes no local profile and must not find
        // the save or the backup of the case before it.
        data.Remove(kFile);
        data.Remove(kBackup);
        if (c.local) data.Write(kFile, *c.local);
        WriteCloudCopy(c.cloud);
        Start(Settings(cloudFolder.string()));
        ASSERT_TRUE(PumpUntil([&] { return Saves() > 0; }));
        EXPECT_EQ(Profile::Data().world, c.world);
        EXPECT_EQ(Saved().world, c.world) << "the winner is written to profile.json";
        EXPECT_EQ(CloudCopy(), c.cloud) << "the sync itself writes no cloud copy";
        EXPECT_TRUE(RemoteProfile::IsAuthenticated());
        const auto kept = ProfileFileKeeper(kFile).ReplacedCopies();
        // A copy is kept only where a local profile existed and lost. The fresh install also ends
        // in world 7, but had nothing to replace.
        if (c.local && c.world == 7) {
            ASSERT_EQ(kept.size(), 1u) << "the replaced local profile is kept";
            EXPECT_EQ(ParseProfileText(data.Read(kept[0])).world, 3);
        }
        for (const auto& name : kept) data.Remove(name);
        RemoteProfile::ResetForTests();
        Profile::ResetForTests();
        Game::ResetForTests();
        log.lines.clear();
    }
}

// The last two texts carry a finite 9000000 Exp against the local 1200, so by experience alone
// they would win; the negative Gold and the world at the top of the 32-bit range must get them
// refused. The first two have an Exp that is itself unusable: a huge number and a text.
TEST_F(RemoteProfileTest, AHostileCloudCopyNeverReplacesTheLocalProfile) {
    for (const char* cloud : {R"({"world": 9, "resources": {"Exp": 1e308}})",
                              R"({"world": 9, "resources": {"Exp": "Infinity"}})",
                              R"({"world": 9, "resources": {"Exp": 9000000, "Gold": -1e300}})",
                              R"({"world": 2147483647, "resources": {"Exp": 9000000}})"}) {
        SCOPED_TRACE(cloud);
        // Removed so that the backup read further down was written in this pass.
        data.Remove(kBackup);
        data.Write(kFile, ProfileWith(1200, 4));
        WriteCloudCopy(cloud);
        Start(Settings(cloudFolder.string()));
        ASSERT_TRUE(PumpUntil([&] { return log.HasErrorContaining("the cloud copy is not sane"); }));
        EXPECT_EQ(Profile::Data().world, 4);
        // Saved twice so that a cloud value left in memory would have reached the backup as well
        // as the main file by the time both are read.
        Profile::SaveLocalProfile();
        Profile::SaveLocalProfile();
        EXPECT_EQ(Saved().world, 4);
        EXPECT_EQ(Saved(kBackup).world, 4) << "neither file ever holds the cloud's values";
        EXPECT_EQ(Saved()[EntityId::Exp], 1200);
        RemoteProfile::ResetForTests();
        Profile::ResetForTests();
        Game::ResetForTests();
        log.lines.clear();
    }
}

TEST_F(RemoteProfileTest, AMissingOrUnreadableCloudCopyKeepsTheLocalProfile) {
    // The last two are valid JSON but no profile object, so parsing alone is not enough to accept
    // a copy.
    for (const char* cloud : {"", "not json at all", "null", "[1, 2]"}) {
        SCOPED_TRACE(cloud);
        // Clears the copy of the previous pass. An empty text then means that there is no cloud
        // file, not that there is an empty one.
        std::filesystem::remove_all(cloudFolder);
        if (*cloud) WriteCloudCopy(cloud);
        data.Write(kFile, ProfileWith(1200, 4));
        Start(Settings(cloudFolder.string()));
        ASSERT_TRUE(PumpUntil([&] { return log.HasErrorContaining("Can't load from cloud"); }));
        EXPECT_EQ(Profile::Data().world, 4);
        EXPECT_TRUE(Game::Root()->IsActivated("RemoteProfile"));
        RemoteProfile::ResetForTests();
        Profile::ResetForTests();
        Game::ResetForTests();
        log.lines.clear();
    }
}

TEST_F(RemoteProfileTest, ASignInThatCannotSucceedLogsConnectingFailureAndStartUpGoesOn) {
    std::filesystem::create_directories(cloudFolder.parent_path());
    const std::string aFile = (data.Path() / "not-a-folder").string();
    // An ordinary file at the target path, so no folder can be made or used there.
    data.Write("not-a-folder", "x");
    struct Case {
        const char* name;
        std::string target;
        const char* reason;
    };
    const Case cases[] = {
        {"nothing configured", "", "no cloud target is configured"},
        {"plain http to another machine", "http://saves.example/p", "use https"},
        {"a folder that cannot be made", aFile, "cannot use the folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data.Write(kFile, ProfileWith(300, 2));
        Start(Settings(c.target));
        // Checked without pumping frames first: the failure has to be in the log by the time Start
        // returns.
        EXPECT_TRUE(log.HasErrorContaining("connecting failure"));
        EXPECT_TRUE(LogMentions(c.reason));
        EXPECT_FALSE(RemoteProfile::IsAuthenticated());
        EXPECT_EQ(Profile::Data().world, 2);
        AutoSave::ForceSave();
        EXPECT_EQ(Saved().world, 2) << "the local file is saved as always";
        RemoteProfile::ResetForTests();
        Profile::ResetForTests();
        Game::ResetForTests();
        log.lines.clear();
    }
}

TEST_F(RemoteProfileTest, AHangingPeerHoldsNeitherStartUpNorTheAutosave) {
    struct Case {
        const char* name;
        ScriptedPeer::Script script;
    };
    for (const Case& c : {Case{"headers trickle", ScriptedPeer::TrickleHead},
                          Case{"silent after the request", ScriptedPeer::SilentAfterRequest}}) {
        SCOPED_TRACE(c.name);
        ScriptedPeer peer(c.script);
        data.Write(kFile, ProfileWith(1200, 4));
        auto settings = Settings(peer.Url("/saves"));
        settings.requestTimeout = std::chrono::seconds(60);  // the peer holds the sync all through the test
        Init(settings);
        // One frame only. Both names must be active after it although the peer has answered
        // nothing.
        Frames(1);
        EXPECT_TRUE(Game::Root()->IsActivated("RemoteProfile"));
        EXPECT_TRUE(Game::Root()->IsActivated("AutoSave")) << "on the next frame, as with no cloud at all";
        // Waits until the peer has a connection, so the time that passes below passes during a
        // request that really hangs.
        ASSERT_TRUE(PumpUntil([&] { return peer.connections > 0; }));

        // Changed in memory only. The run lasts one autosave period plus 0.1 s, enough for one
        // autosave to fall inside it, and world 5 in the file can come from nowhere else.
        Profile::Data().world = 5;
        RunFor(AutoSave::kPeriodSeconds + 0.1);
        // Still syncing after the period: the save was made during the request and not after it
        // ended.
        EXPECT_TRUE(RemoteProfile::Syncing());
        EXPECT_EQ(Saved().world, 5) << "the autosave writes the local file while the cloud hangs";
        EXPECT_EQ(Profile::Data()[EntityId::Exp], 1200);
        const auto quitting = std::chrono::steady_clock::now();
        engine.NotifyQuit();
        // Quitting must not wait for the request, whose timeout is 60 s; half a second leaves room
        // for a slow machine.
        EXPECT_LT(std::chrono::steady_clock::now() - quitting, std::chrono::milliseconds(500));

        RemoteProfile::ResetForTests();
        Profile::ResetForTests();
        Game::ResetForTests();
        log.lines.clear();
    }
}

// A stand-in for the game scene's writers: it keeps what it read from the profile at its
// start and writes it back every frame, as the fleet's record is.
class ProfileWriter : public engine::Component {
public:
    void Start() override { world_ = Profile::Data().world; }
    // Puts back the value read in Start on each frame. If a late cloud profile were only swapped
    // in under a running scene, this would return world 4 to it one frame later; the scene has to
    // be built again so that Start reads world 7.
    void Update() override { Profile::Data().world = world_; }

private:
    std::int32_t world_ = 0;
};

TEST_F(RemoteProfileTest, ACloudCopyAheadThatComesLateIsAdoptedWhenItComes) {
    struct Case {
        const char* name;
        bool inPlay;
    };
    for (const Case& c : {Case{"on the splash", false}, Case{"in play", true}}) {
        SCOPED_TRACE(c.name);
        // Set by the test and polled by the request handler on a server thread, hence atomic. It
        // is declared before the server, so it outlives the handler that holds a reference to it.
        std::atomic<bool> answer{false};
        LoopbackServer server([&](httplib::Server& http, LoopbackServer& self) {
            http.Get("/saves/profile.json", [&](const httplib::Request&, httplib::Response& res) {
                // Holds the answer back until the test asks for it, but for 500 × 10 ms, about 5
                // s, at most, so a test that fails early does not leave the handler waiting for
                // good.
                for (int i = 0; i < 500 && !answer; ++i) self.Stall(std::chrono::milliseconds(10));
                res.set_content(ProfileWith(50000, 7), "application/json");
            });
        });
        data.Write(kFile, ProfileWith(1200, 4));
        Init(Settings(server.Url("/saves")));
        Frames(1);
        ASSERT_TRUE(Game::Root()->IsActivated("AutoSave"));
        int builds = 0;
        if (c.inPlay) {
            engine.RegisterScene(kGameScene, [&](engine::Engine& e) {
                ++builds;
                e.CreateObject("Fleet")->AddComponent<ProfileWriter>();
            });
            engine.LoadSceneNow(kGameScene);
            // Lets the writer run its Start and take world 4 before the cloud answers.
            Frames(2);
        }
        EXPECT_EQ(Profile::Data().world, 4) << "play starts on the local profile";

        answer = true;
        ASSERT_TRUE(PumpUntil([] { return !RemoteProfile::Syncing(); }));
        // The sync being over does not yet mean that the scene was rebuilt; these frames give the
        // new scene time to start and its writer time to write once more.
        Frames(3);
        EXPECT_EQ(Profile::Data().world, 7);
        EXPECT_EQ(Saved().world, 7);
        const auto kept = ProfileFileKeeper(kFile).ReplacedCopies();
        ASSERT_EQ(kept.size(), 1u) << "the replaced local profile is kept";
        EXPECT_EQ(ParseProfileText(data.Read(kept[0])).world, 4);
        if (c.inPlay) {
            // The first build is the load above, the second the reload after adoption.
            EXPECT_EQ(builds, 2) << "the game scene starts again on the adopted profile";
        }
        for (const auto& name : kept) data.Remove(name);

        RemoteProfile::ResetForTests();
        Profile::ResetForTests();
        Game::ResetForTests();
        log.lines.clear();
    }
}

TEST_F(RemoteProfileTest, TheCloudCopyIsReadIntoARecordOffTheMainThread) {
    WriteCloudCopy("twelve bytes");
    PlayCloudDataManager& cloud = PlayCloudDataManager::Instance();
    cloud.UseStore(engine::net::MakeCloudStore(cloudFolder.string(), token, {}));
    const auto mainThread = std::this_thread::get_id();
    // Starts as true so that the check below also fails when the parser is never run. The parser
    // shares ownership of the flag, as it runs on another thread.
    auto readOnMain = std::make_shared<std::atomic<bool>>(true);
    auto read = cloud.LoadFromCloud<std::size_t>([readOnMain, mainThread](const std::string& text) {
        *readOnMain = std::this_thread::get_id() == mainThread;
        return text.size();
    });
    // An exception from the parser has to come back as a rejected result instead of escaping on
    // the thread that reads.
    auto refused = cloud.LoadFromCloud<int>([](const std::string&) -> int { throw JsonError("no profile"); });
    ASSERT_TRUE(PumpUntil([&] { return !read.IsPending() && !refused.IsPending(); }));
    EXPECT_EQ(read.Value(), 12u);
    EXPECT_FALSE(*readOnMain);
    EXPECT_TRUE(refused.IsRejected());
}

TEST_F(RemoteProfileTest, DevelopmentModeNeitherSignsInNorTouchesTheCloud) {
    // With 90000 Exp against 10 this copy would win any sync, so world 1 below shows that none
    // took place.
    WriteCloudCopy(ProfileWith(90000, 9));
    data.Write(kFile, ProfileWith(10, 1));
    Start(Settings(cloudFolder.string(), true));
    EXPECT_EQ(log.Count("social.localUser.authenticated = false"), 0);
    EXPECT_EQ(Profile::Data().world, 1);
    EXPECT_EQ(RemoteProfile::Username(), "_Developer_");
    AutoSave::ForceSave();
    // Asked for directly as well, since a cloud save must be dropped in this mode even when it
    // does not come from the autosave.
    RemoteProfile::SaveRemoteProfile();
    Settle();
    EXPECT_EQ(CloudCopy(), ProfileWith(90000, 9));
}

TEST_F(RemoteProfileTest, ThePlayerIsTheSystemUser) {
    Start(Settings(cloudFolder.string()));
    EXPECT_EQ(RemoteProfile::Username(), SystemUserName());
    EXPECT_FALSE(RemoteProfile::Username().empty());
    EXPECT_EQ(RemoteProfile::AnalyticsUsername(), RemoteProfile::Username()) << "the platform is GooglePlay";
}

}  // namespace
}  // namespace nf::test
