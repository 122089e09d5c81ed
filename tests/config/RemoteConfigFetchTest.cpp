// The fetch sequence against real peers on 127.0.0.1: every way a fetch can end, with its log
// lines, and what reaches the configuration.
#include <atomic>

#include "RemoteConfigFixture.h"

namespace nf::test {
namespace {

using Lines = std::vector<std::string>;

// Runs RemoteConfig::FetchDataAsync over HTTP and compares the resulting log lines and
// configuration. A test points the module at a URL, sets what the server will answer, then calls
// Fetch, which steps frames until the promise settles. The /config handler answers from the
// fixture's members on a server thread, while /slow stalls past the client's timeout. Those
// members may therefore change only between requests. Time limits run on the real clock, but
// throttling and the logged times follow the manual one, which the tests advance by hand.
class RemoteConfigFetchTest : public RemoteConfigTest {
protected:
    // Registers only the Config module, so no fetch starts by itself and the request counts belong
    // to the tests' own calls.
    void SetUp() override { StartConfig(); }

    // Runs the whole sequence and returns its lines from the announcement on.
    Lines Fetch() {
        log.lines.clear();
        // Await gives up after 3 s without failing; a sequence that hangs shows up as missing
        // lines in the callers' comparisons.
        Await(RemoteConfig::FetchDataAsync());
        Lines lines = log.Texts();
        // Only the module's own lines: the host's stand-ins start meanwhile, files log their paths.
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [](const std::string& l) {
                                       return l.starts_with("[[UTILS]]") || l.starts_with("=== Activated") ||
                                              l.starts_with("[::::::]");
                                   }),
                    lines.end());
        return lines;
    }
    // A start past the end gives an empty list. This also covers callers that pass size() - 3 with
    // fewer than three lines: 2 - 3 wraps to a huge unsigned number, and the comparison fails
    // instead of reading out of range.
    static Lines Tail(const Lines& lines, std::size_t from) {
        return from < lines.size() ? Lines(lines.begin() + static_cast<long>(from), lines.end()) : Lines{};
    }

    std::string body = RemoteText("1.2.7", 9);
    // Atomic because the handler reads it on the server's thread; the strings beside it are plain
    // and must not be changed while /config is being served.
    std::atomic<int> status{200};
    std::string contentType = "application/json";
    std::string retryAfter;
    // Declared after the members its handlers read, so it is built after them and destroyed before
    // them.
    LoopbackServer server{[this](httplib::Server& http, LoopbackServer& self) {
        http.Get("/config", [this, &self](const httplib::Request&, httplib::Response& res) {
            // Only /config is counted; requests to /slow leave the number as it is.
            ++self.requests;
            res.status = status;
            if (!retryAfter.empty()) res.set_header("Retry-After", retryAfter);
            res.set_content(body, contentType.c_str());
        });
        http.Get("/slow", [&self](const httplib::Request&, httplib::Response& res) {
            // Stalls for 1.8 s against the client's 300 ms, so the client gives up first.
            self.Stall(kTimeout * 6);
            res.set_content("{}", "application/json");
        });
    }};
};

TEST_F(RemoteConfigFetchTest, ANewerBuildIsFetchedAdoptedAndSaved) {
    PointAt(server.Url("/config"));
    const Lines lines = Fetch();
    // The whole sequence is pinned, order included. The fetch time is the manual clock's start,
    // 1700000000 s, which is 22:13:20Z on that day.
    const Lines expected{
        "RemoteConfig: reading the remote configuration from the configuration endpoint " + server.Url("/config"),
        "** Available",
        "*** Setted defaults",
        "** COMPLETED",
        "***************Remote data loaded and ready (last fetch time 2023-11-14T22:13:20Z).  " + body,
        "Config updated from server : " + body,
        "Saved local Config... ",
        "RemoteConfig: config updated automatically (3)",
        "RemoteConfig: checking finished",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(Config::Data().worldsInSegment, 9);
    EXPECT_EQ(FromJsonText<ConfigData>(data.Read(Config::CONFIG_FILENAME)).version, "1.2.7");
}

// Every peer that gives no usable configuration: the fetch faults, the sequence ends with
// "Fetch failed for unknown reason" and a clear error, and the configuration stays.
TEST_F(RemoteConfigFetchTest, EveryUnusableAnswerFaultsAndChangesNothing) {
    SilentSocket silent;
    struct Case {
        const char* name;
        std::string url;
        int status;
        std::string contentType;
        std::string body;
        const char* errorPart;
    };
    // A text that would be adopted if it were accepted, so in the rows using it only the size or
    // the status can cause the refusal. The 71680 added spaces keep it valid JSON but take it over
    // the limit of 65536 bytes.
    const std::string good = RemoteText("1.2.7", 9);
    const Case cases[] = {
        {"html page", server.Url("/config"), 200, "text/html", "<html>maintenance</html>",
         "not a JSON object (Content-Type text/html)"},
        {"huge body", server.Url("/config"), 200, "application/json", good + std::string(70 * 1024, ' '),
         "larger than 65536 bytes"},
        {"server error", server.Url("/config"), 500, "application/json", good, "HTTP 500"},
        {"slow server", server.Url("/slow"), 200, "", "", "no answer within 0.3 s"},
        {"never accepts", silent.Url("/config"), 200, "", "", "within 0.3 s"},
        {"closed port", ClosedPortUrl("/config"), 200, "", "", "cannot connect"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PointAt(c.url);
        // Set before the request goes out. A /slow handler from an earlier case may still be
        // stalling, but it reads none of these members.
        status = c.status;
        contentType = c.contentType;
        body = c.body;
        const auto started = std::chrono::steady_clock::now();
        const Lines lines = Fetch();
        // 1.5 s is less than the 1.8 s stall, so a fetch that waited for the slow answer instead
        // of timing out would fail here.
        EXPECT_LT(std::chrono::steady_clock::now() - started, kTimeout * 5);  // room for a loaded machine
        ASSERT_FALSE(lines.empty());
        // The last line is compared with itself, so this pins only the two before it; its wording
        // is checked through errorPart.
        EXPECT_EQ(Tail(lines, lines.size() - 3), (Lines{"** FAULTED", "Fetch failed for unknown reason", lines.back()}));
        EXPECT_TRUE(log.HasErrorContaining("** FAULTED"));
        EXPECT_TRUE(log.HasErrorContaining(c.errorPart)) << lines.back();
        EXPECT_EQ(Config::Data().worldsInSegment, BaseConfigData::CreateDefault().worldsInSegment);
        EXPECT_FALSE(data.Has(Config::CONFIG_FILENAME));
        EXPECT_EQ(RemoteConfig::UpdateStatus(), UpdateStatusData::Ok);
    }
}

TEST_F(RemoteConfigFetchTest, ThrottlingIsLoggedWithItsEndAndHonoured) {
    PointAt(server.Url("/config"));
    status = 429;
    retryAfter = "120";
    // 22:13:20 plus the 120 s of Retry-After is 22:15:20. A 429 counts as a completed fetch, not a
    // faulted one, and Tail skips the three lines that come before that.
    const Lines expectedTail{"** COMPLETED", "Fetch throttled until 2023-11-14T22:15:20Z"};
    EXPECT_EQ(Tail(Fetch(), 3), expectedTail);
    EXPECT_EQ(server.requests.load(), 1);

    // Now 22:14:20, still inside the wait. The end must stay at 22:15:20 rather than move on by
    // another 120 s.
    clock->Advance(60);
    EXPECT_EQ(Tail(Fetch(), 3), expectedTail);
    EXPECT_EQ(server.requests.load(), 1) << "no request before the server's time";

    // 121 s in total, one second past the end, so the next fetch reaches the server again.
    clock->Advance(61);
    status = 200;
    retryAfter.clear();
    Fetch();
    EXPECT_EQ(server.requests.load(), 2);
    EXPECT_EQ(Config::Data().worldsInSegment, 9);
}

TEST_F(RemoteConfigFetchTest, ThrottlingUntilAnHttpDate) {
    PointAt(server.Url("/config"));
    status = 429;
    retryAfter = "Tue, 14 Nov 2023 23:00:00 GMT";
    EXPECT_EQ(Fetch().back(), "Fetch throttled until 2023-11-14T23:00:00Z");
    retryAfter = "soon";
    // Moves to 23:13:20, beyond the 23:00:00 limit, since otherwise the new header would never be
    // requested. With an unreadable value the logged end is simply the current time.
    clock->Advance(3600);
    EXPECT_EQ(Fetch().back(), "Fetch throttled until 2023-11-14T23:13:20Z") << "unreadable: no wait known";
}

TEST_F(RemoteConfigFetchTest, ACancelledFetchLeavesTheFetchPending) {
    PointAt(server.Url("/slow"));
    log.lines.clear();
    const auto done = RemoteConfig::FetchDataAsync();
    // One frame is stepped before cancelling; /slow holds its answer much longer, so the fetch is
    // still open.
    Frames(1);
    RemoteConfig::CancelFetch();
    Await(done);
    // Cancelling resolves the promise, so whoever waits for it goes on.
    EXPECT_TRUE(done.IsResolved());
    const Lines lines = log.Texts();
    EXPECT_EQ(Tail(lines, lines.size() - 2), (Lines{"** CANCELLED", "Latest Fetch call still pending."}));
    EXPECT_TRUE(log.HasErrorContaining("** CANCELLED"));
}

TEST_F(RemoteConfigFetchTest, AFetchWhileOneIsOnItsWayFindsItPending) {
    PointAt(server.Url("/slow"));
    const auto first = RemoteConfig::FetchDataAsync();
    // Drops the first call's lines, so the last line read below belongs to the second call.
    log.lines.clear();
    const auto second = RemoteConfig::FetchDataAsync();
    EXPECT_TRUE(second.IsResolved()) << "the second call asks nothing of the server";
    EXPECT_EQ(log.Texts().back(), "Latest Fetch call still pending.");
    // Ends the first fetch now instead of leaving it to run into its timeout, and waits until it
    // has settled before the fixture is taken down.
    RemoteConfig::CancelFetch();
    Await(first);
}

TEST_F(RemoteConfigFetchTest, WithoutAUsableAddressTheSequenceEndsAtTheCheck) {
    struct Case {
        const char* name;
        std::string url;
        const char* status;
    };
    // Plain http is refused only for another machine: the other tests use it with the loopback
    // server.
    const Case cases[] = {
        {"nothing configured", "", "UnavailableNotConfigured"},
        {"plain http to another machine", "http://config.example/config", "UnavailableBadAddress"},
        {"not an address", "config.json", "UnavailableBadAddress"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PointAt(c.url);
        const Lines lines = Fetch();
        // The lines are the announcement, the status and the error; ASSERT protects the indexing
        // below.
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[1], std::string("** ") + c.status);
        EXPECT_NE(lines[2].find(std::string("not resolve all dependencies")), std::string::npos);
        EXPECT_TRUE(lines[2].ends_with(c.status));
        EXPECT_EQ(RemoteConfig::LastDependencyStatus() == DependencyStatus::Available, false);
    }
    EXPECT_EQ(server.requests.load(), 0);
}

TEST_F(RemoteConfigFetchTest, TheSizeLimitLeavesRoomForAFullRecord) {
    // Measures against the default limit of RemoteConfigOptions, not the 64 KiB PointAt sets: a
    // default record may grow to four times its size and still fit.
    EXPECT_LT(ToJsonText(BaseConfigData::CreateDefault()).size() * 4, RemoteConfigOptions{}.maxBodyBytes);
}

}  // namespace
}  // namespace nf::test
