// Addresses are understood once, at the edge; anything doubtful is refused with a reason.
#include <gtest/gtest.h>

#include "platform/net/Url.h"

namespace {

using engine::net::ParseUrl;

TEST(UrlTest, AcceptedAddressesAreSplitForTheClient) {
    struct Case {
        const char* text;
        const char* origin;
        const char* host;
        int port;
        const char* target;
        const char* forLog;
    };
    // Without a port, https gives 443 and the origin names none; 8080 and 9000 are kept in it. An
    // empty path becomes "/", so "?key=abc#frag" turns into the target "/?key=abc" with the
    // fragment gone. An IPv6 host loses its brackets in `host` but keeps them in the origin.
    const Case cases[] = {
        {"https://cfg.example/v1/config", "https://cfg.example", "cfg.example", 443, "/v1/config",
         "https://cfg.example/v1/config"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080", "127.0.0.1", 8080, "/", "http://127.0.0.1:8080/"},
        {"HTTPS://Cfg.Example?key=abc#frag", "https://Cfg.Example", "cfg.example", 443, "/?key=abc",
         "https://Cfg.Example/"},
        {"http://[::1]:9000/a?b=c", "http://[::1]:9000", "::1", 9000, "/a?b=c", "http://[::1]:9000/a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto url = ParseUrl(c.text);
        ASSERT_TRUE(url.has_value());
        EXPECT_EQ(url->Origin(), c.origin);
        EXPECT_EQ(url->host, c.host);
        EXPECT_EQ(url->port, c.port);
        EXPECT_EQ(url->target, c.target);
        EXPECT_EQ(url->ForLog(), c.forLog) << "queries may carry keys and stay out of logs";
    }
}

TEST(UrlTest, DoubtfulAddressesAreRefusedWithAReason) {
    // Among these, 65536 is one past the largest port, "12ab" starts like a number but does not
    // end like one, and the line break would let the address add a header of its own to the
    // request.
    const char* refused[] = {
        "",
        "cfg.example/config",
        "file:///etc/passwd",
        "https://user:pw@cfg.example/",
        "https://",
        "https://cfg.example:0/",
        "https://cfg.example:65536/",
        "https://cfg.example:12ab/",
        "https://cfg.example/a b",
        "https://cfg.example/a\r\nHost: other",
        "http://[::1/",
        "http://a:b:c/",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        // Declared inside the loop so that a reason left by the previous address cannot satisfy
        // the check.
        std::string why;
        EXPECT_FALSE(ParseUrl(text, &why).has_value());
        EXPECT_FALSE(why.empty());
    }
}

TEST(UrlTest, OnlyHttpsOrThisMachineIsATrustedTransport) {
    EXPECT_TRUE(ParseUrl("https://cfg.example/")->IsTrustedTransport());
    // Port 1 shows that the host decides here, not the port.
    EXPECT_TRUE(ParseUrl("http://127.0.0.1:1/")->IsTrustedTransport());
    EXPECT_TRUE(ParseUrl("http://LOCALHOST/")->IsTrustedTransport());
    EXPECT_TRUE(ParseUrl("http://[::1]/")->IsTrustedTransport());
    EXPECT_FALSE(ParseUrl("http://cfg.example/")->IsTrustedTransport());
    EXPECT_FALSE(ParseUrl("http://127.example/")->IsTrustedTransport()) << "a name is not an address";
}

TEST(UrlTest, AChildAddressJoinsOneSlashAndDropsTheQuery) {
    // The slash is added when the path lacks one and not doubled when it is there: "/saves" and
    // "/saves/" lead to the same child, and the bare "/" gives "/profile.json".
    EXPECT_EQ(ParseUrl("https://h/saves")->Child("profile.json").target, "/saves/profile.json");
    EXPECT_EQ(ParseUrl("https://h/saves/?k=1")->Child("profile.json").target, "/saves/profile.json");
    EXPECT_EQ(ParseUrl("https://h")->Child("profile.json").target, "/profile.json");
}

}  // namespace
