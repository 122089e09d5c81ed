// The cloud copy against a real WebDAV server on loopback: a round trip between two data
// folders, a token the server rejects and uploads that always fail.
#include "NginxPeer.h"
#include "RemoteProfileFixture.h"
#include "profile/CloudNotice.h"

namespace nf::test {
namespace {

// Runs the cloud copy through an nginx process that the fixture starts for each test, so uploads,
// downloads and the token check go over real HTTP. A test starts the game on a target URL, forces
// saves, waits for a file on the server or a line in the log, and calls Restart before the game is
// started again.
class WebDavTest : public RemoteProfileTest {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so no test meets the null peer.
        if (!NginxPeer::Available()) GTEST_SKIP() << "nginx is not installed (scripts/install-deps installs it)";
        peer = std::make_unique<NginxPeer>(token);
    }
    void Restart() {
        RemoteProfile::ResetForTests();
        Profile::ResetForTests();
        Game::ResetForTests();
        log.lines.clear();
    }
    int Notices() const {
        int count = 0;
        // Searching from position 0 makes this a test for how the line starts; the same words
        // later in a line do not count.
        for (const auto& line : log.Texts()) count += line.rfind("RemoteProfile: the player is told: ", 0) == 0 ? 1 : 0;
        return count;
    }

    std::unique_ptr<NginxPeer> peer;
};

TEST_F(WebDavTest, TheCloudCopyTravelsBetweenTwoDataFolders) {
    data.Write(kFile, ProfileWith(50000, 7));
    Start(Settings(peer->Url("/saves")));
    AutoSave::ForceSave();
    // The upload runs on after ForceSave returns, so the file has to be on the server before the
    // restart.
    ASSERT_TRUE(PumpUntil([&] { return std::filesystem::exists(peer->Served("saves/profile.json")); })) << peer->ErrorLog();
    Restart();
    {
        // Serves as the data folder while it is in scope. It holds no profile.json, so world 7 can
        // only have come from the cloud.
        TempDataFolder second;
        Start(Settings(peer->Url("/saves")));
        ASSERT_TRUE(PumpUntil([&] { return Profile::Data().world == 7; }));
        EXPECT_EQ(Profile::Data()[EntityId::Exp], 50000);
        EXPECT_EQ(ParseProfileText(second.Read(kFile)).world, 7) << "the second folder saved what it took";
        Restart();
    }
}

TEST_F(WebDavTest, ARejectedTokenOrFailingUploadsAreErrorsAndOneNotice) {
    struct Case {
        const char* name;
        std::string target;
        std::string token;
        const char* logged;
    };
    const Case cases[] = {
        {"wrong token", peer->Url("/saves"), "not-the-token", "HTTP 401"},
        {"every upload fails", peer->Url("/broken"), token, "HTTP 500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data.Write(kFile, ProfileWith(1200, 4));
        auto settings = Settings(c.target);
        settings.cloudToken = c.token;
        Start(settings);
        // Several saves give the failure several chances to be reported, yet the player must be
        // told once.
        for (int i = 0; i < 3; ++i) AutoSave::ForceSave();
        ASSERT_TRUE(PumpUntil([&] { return log.HasErrorContaining(c.logged); })) << peer->ErrorLog();
        Settle();
        EXPECT_EQ(Notices(), 1) << "one notice per run";
        EXPECT_NE(Game::Root()->engine().Find(CloudNotice::kObjectName), nullptr);
        EXPECT_EQ(Profile::Data().world, 4);
        EXPECT_EQ(Saved().world, 4) << "the local save is whole";
        EXPECT_FALSE(LogMentions(token));
        Restart();
    }
}

}  // namespace
}  // namespace nf::test
