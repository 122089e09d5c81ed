// Blocking exchanges against real peers on 127.0.0.1: answers, time limits, size limits,
// cancellation and what is sent.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>

#include "LoopbackServer.h"
#include "platform/net/Http.h"

namespace nf::test {
namespace {

using engine::net::HttpFailure;
using engine::net::HttpRequest;
using engine::net::Perform;
using namespace std::chrono_literals;

// The unit for the other times in these tests: stalls, pauses and bounds are multiples or
// fractions of it, so changing it keeps their order.
constexpr auto kTimeout = 300ms;
constexpr std::size_t kLimit = 64 * 1024;

// What the PUT route saw.
struct Received {
    // The handler writes on a server thread while the test reads on its own, so both sides take
    // this lock.
    std::mutex mutex;
    std::string body, contentType, authorization;
};

class HttpTest : public ::testing::Test {
protected:
    // The common starting point: tests change single fields of the returned request, such as the
    // method or the time limit.
    HttpRequest Get(const std::string& url) const {
        HttpRequest request;
        request.url = url;
        request.timeout = kTimeout;
        request.maxBodyBytes = kLimit;
        return request;
    }

    // Declared before `server`, whose PUT handler writes to it, so that it outlives the server's
    // thread.
    Received received;
    LoopbackServer server{[this](httplib::Server& http, LoopbackServer& self) {
        http.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        http.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        http.Get("/slow", [&self](const httplib::Request&, httplib::Response& res) {
            // Six limits are 1800ms, longer than the 1500ms bound on each outcome, so a client
            // that waited for this answer would be noticed. `Stall` returns early at teardown.
            self.Stall(kTimeout * 6);
            res.set_content("late", "text/plain");
        });
        http.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            // One byte too many, with the length declared in the head, so the client can refuse
            // before reading the body.
            res.set_content(std::string(kLimit + 1, 'x'), "text/plain");
        });
        http.Get("/exactly-limit", [](const httplib::Request&, httplib::Response& res) {
            // The limit itself is still allowed: 65,536 bytes pass and 65,537 do not.
            res.set_content(std::string(kLimit, 'x'), "text/plain");
        });
        // No Content-Length: only counting the bytes as they come can stop it.
        http.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            // `sink.done()` is never called, so the body has no end and the server goes on until a
            // write fails.
            res.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
                const std::string chunk(4096, 'y');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        // Every piece comes in time, the whole only after four time limits.
        http.Get("/trickle", [&self](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [&self](std::size_t offset, httplib::DataSink& sink) {
                // `offset` counts the bytes already sent, one per call. Twelve pieces with 100ms
                // before each make 1200ms, against a limit of 300ms.
                if (offset >= 12) {
                    sink.done();
                    return true;
                }
                self.Stall(kTimeout / 3);
                return sink.write("z", 1);
            });
        });
        // The target would answer 200, so seeing 302 shows that the redirect was not followed.
        http.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
        http.Put("/doc", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(received.mutex);
            received.body = req.body;
            received.contentType = req.get_header_value("Content-Type");
            received.authorization = req.get_header_value("Authorization");
            res.status = 204;
        });
        // Runs before any route is looked up, so every request that gets this far is counted;
        // `Unhandled` then lets the normal routing go on.
        http.set_pre_routing_handler([&self](const httplib::Request&, httplib::Response&) {
            ++self.requests;
            return httplib::Server::HandlerResponse::Unhandled;
        });
    }};
};

struct PeerCase {
    const char* name;
    // A function rather than a string, because the server's port is known only once the fixture is
    // running.
    std::function<std::string(const LoopbackServer&)> url;
    HttpFailure failure;
    int status;  // when answered
};

TEST_F(HttpTest, EachKindOfPeerGivesItsOutcome) {
    SilentSocket silent;
    // Chosen while `silent` is already open, so that socket cannot be given the port released
    // here.
    const std::string closed = ClosedPortUrl();
    const PeerCase cases[] = {
        {"answer", [](const auto& s) { return s.Url("/ok"); }, HttpFailure::None, 200},
        {"not found is an answer", [](const auto& s) { return s.Url("/missing"); }, HttpFailure::None, 404},
        {"redirect is not followed", [](const auto& s) { return s.Url("/redirect"); }, HttpFailure::None, 302},
        {"body at the limit", [](const auto& s) { return s.Url("/exactly-limit"); }, HttpFailure::None, 200},
        {"slow server", [](const auto& s) { return s.Url("/slow"); }, HttpFailure::Timeout, 0},
        {"trickling server", [](const auto& s) { return s.Url("/trickle"); }, HttpFailure::Timeout, 0},
        {"never accepts", [&](const auto&) { return silent.Url("/"); }, HttpFailure::Timeout, 0},
        {"closed port", [&](const auto&) { return closed; }, HttpFailure::Connection, 0},
        {"declared too large", [](const auto& s) { return s.Url("/huge"); }, HttpFailure::TooLarge, 0},
        {"streams past the limit", [](const auto& s) { return s.Url("/endless"); }, HttpFailure::TooLarge, 0},
        {"not http", [](const auto&) { return std::string("ftp://127.0.0.1/"); }, HttpFailure::BadRequest, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto started = std::chrono::steady_clock::now();
        const auto response = Perform(Get(c.url(server)));
        const auto took = std::chrono::steady_clock::now() - started;
        EXPECT_EQ(engine::net::FailureName(response.failure), engine::net::FailureName(c.failure)) << response.error;
        // A 404 or a 302 is a completed exchange with no failure; the status is compared only for
        // such cases.
        if (c.failure == HttpFailure::None) EXPECT_EQ(response.status, c.status);
        else EXPECT_FALSE(response.error.empty());
        // Below the slow server's stall (6x), with room for a loaded machine.
        EXPECT_LT(took, kTimeout * 5) << "every outcome comes within the time limit and a margin";
    }
}

TEST_F(HttpTest, AnAnswerCarriesBodyAndLowerCaseHeaders) {
    const auto response = Perform(Get(server.Url("/ok")));
    ASSERT_TRUE(response.Succeeded()) << response.error;
    EXPECT_EQ(response.body, "hello");
    // The header is asked for in lower case, whatever case the server wrote it in.
    EXPECT_EQ(response.Header("content-type").value_or(""), "text/plain");
}

TEST_F(HttpTest, PutSendsTheBodyTypeAndBearerToken) {
    HttpRequest request = Get(server.Url("/doc"));
    request.method = "PUT";
    request.body = "{\"a\": 1}";
    request.contentType = "application/json";
    request.bearerToken = "s3cret";
    const auto response = Perform(request);
    // Stops here on failure, since `received` would then hold nothing worth comparing.
    ASSERT_TRUE(response.Succeeded()) << response.error;
    std::lock_guard lock(received.mutex);
    EXPECT_EQ(received.body, "{\"a\": 1}");
    EXPECT_EQ(received.contentType, "application/json");
    // The caller gives the bare token; the "Bearer " prefix is added on the way out.
    EXPECT_EQ(received.authorization, "Bearer s3cret");
}

TEST_F(HttpTest, AHeaderValueWithALineBreakIsNeverSent) {
    HttpRequest request = Get(server.Url("/ok"));
    // Sent as it is, the line break would end the Authorization header and make the rest a header
    // of its own.
    request.bearerToken = "abc\r\nX-Injected: 1";
    const auto response = Perform(request);
    EXPECT_EQ(response.failure, HttpFailure::BadRequest);
    EXPECT_EQ(response.error.find("abc"), std::string::npos) << "the token stays out of the error";
    // The counter sees every request before routing, so zero means that none reached the server,
    // not even without the token.
    EXPECT_EQ(server.requests.load(), 0);
}

TEST_F(HttpTest, ARaisedFlagStopsBeforeAndDuringTheExchange) {
    // Raised before the call, so the request must not go out at all, which the counter confirms.
    std::atomic<bool> cancelled{true};
    EXPECT_EQ(Perform(Get(server.Url("/ok")), &cancelled).failure, HttpFailure::Cancelled);
    EXPECT_EQ(server.requests.load(), 0);

    // Lowered before the thread starts, so the only later write is the one that raises it.
    cancelled = false;
    std::thread raiser([&] {
        std::this_thread::sleep_for(kTimeout / 4);
        cancelled = true;
    });
    HttpRequest request = Get(server.Url("/trickle"));
    // With 3000ms allowed, the trickle would finish by itself after about 1200ms and count as an
    // answer; only the flag, raised after 75ms, gives `Cancelled`.
    request.timeout = kTimeout * 10;
    const auto started = std::chrono::steady_clock::now();
    const auto response = Perform(request, &cancelled);
    raiser.join();
    EXPECT_EQ(response.failure, HttpFailure::Cancelled);
    EXPECT_LT(std::chrono::steady_clock::now() - started, kTimeout * 6);  // well before its own 10x limit
}

}  // namespace
}  // namespace nf::test
