// Peers that try to hold an exchange open or fill memory: every one is cut off by the
// deadline, the caps on the head, or the cancel flag, within a bound.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "LoopbackServer.h"
#include "platform/net/Http.h"

namespace nf::test {
namespace {

using engine::net::HttpFailure;
using engine::net::HttpRequest;
using engine::net::Perform;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Keeps a script from returning, because the peer closes the connection as soon as it does, and
// the client would then see an end instead of a peer that holds on.
void Idle(const std::atomic<bool>& stopping) {
    while (!stopping) std::this_thread::sleep_for(5ms);
}

// Never sends the blank line that ends a head, so the client cannot finish parsing it.
void EndlessHead(int fd, const std::atomic<bool>& stopping) {
    ScriptedPeer::ReadHead(fd);
    if (!ScriptedPeer::Send(fd, "HTTP/1.1 200 OK\r\n", stopping)) return;
    std::string lines;
    // One batch of 512 lines is 10,130 bytes, so a byte limit is reached after few writes.
    for (int i = 0; i < 512; ++i) lines += "X-Flood-" + std::to_string(i) + ": flood\r\n";
    // Ends when the client hangs up, which makes `Send` fail, or when the peer is being torn down.
    while (ScriptedPeer::Send(fd, lines, stopping)) {
    }
}

// A complete and well-formed answer apart from its number of headers: with Content-Length it
// carries `kMaxHeaderCount + 6`, so only the count can be the reason for refusing it.
void ManyHeaders(int fd, const std::atomic<bool>& stopping) {
    ScriptedPeer::ReadHead(fd);
    std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n";
    for (std::size_t i = 0; i < engine::net::kMaxHeaderCount + 5; ++i) head += "X-" + std::to_string(i) + ": 1\r\n";
    ScriptedPeer::Send(fd, head + "\r\nok", stopping);
    Idle(stopping);
}

// `timeout` is the deadline given to the request, while `within` is how long the test lets the
// whole exchange take.
struct HostileCase {
    const char* name;
    ScriptedPeer::Script script;
    std::chrono::milliseconds timeout;
    HttpFailure failure;
    std::chrono::milliseconds within;  // generous for a loaded machine, far below "forever"
};

TEST(HostilePeerTest, EveryHostilePeerIsCutOffWithinItsBound) {
    // The trickling peer sends a line about every 20ms, so a limit on each single read would never
    // run out; only a deadline over the whole exchange ends it. In the two `TooLarge` cases the
    // deadline lies beyond `within`, so a timeout cannot pass for the cap.
    const HostileCase cases[] = {
        {"head trickles in", ScriptedPeer::TrickleHead, 300ms, HttpFailure::Timeout, 1500ms},
        {"silent after the request", ScriptedPeer::SilentAfterRequest, 300ms, HttpFailure::Timeout, 1500ms},
        // The deadline is far: only the byte budget can stop the flood in time.
        {"head never ends", EndlessHead, 20000ms, HttpFailure::TooLarge, 5000ms},
        {"too many headers", ManyHeaders, 5000ms, HttpFailure::TooLarge, 2000ms},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPeer peer(c.script);
        HttpRequest request;
        request.url = peer.Url("/profile.json");
        request.timeout = c.timeout;
        const auto started = Clock::now();
        const auto response = Perform(request);
        EXPECT_LT(Clock::now() - started, c.within);
        EXPECT_EQ(engine::net::FailureName(response.failure), engine::net::FailureName(c.failure)) << response.error;
        // Headers that came in before the cut-off are not handed to the caller.
        EXPECT_TRUE(response.headers.empty());
    }
}

TEST(HostilePeerTest, CancellingWhileTheHeadTricklesEndsAtOnce) {
    ScriptedPeer peer(ScriptedPeer::TrickleHead);
    std::atomic<bool> cancelled{false};
    std::thread raiser([&] {
        std::this_thread::sleep_for(150ms);
        cancelled = true;
    });
    HttpRequest request;
    request.url = peer.Url("/");
    // The deadline is far beyond the 1500ms bound below, so only the flag, raised after 150ms, can
    // end the exchange in time.
    request.timeout = 20000ms;
    const auto started = Clock::now();
    const auto response = Perform(request, &cancelled);
    // Joined before the checks because the thread writes to the local `cancelled`, and destroying
    // a thread that is still joinable ends the program.
    raiser.join();
    EXPECT_EQ(response.failure, HttpFailure::Cancelled) << response.error;
    EXPECT_LT(Clock::now() - started, 1500ms);
}

}  // namespace
}  // namespace nf::test
