// The desktop review flow: a request checks the store link, a launch opens it, both answer on
// a later main-thread turn and fail with a named code.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/MainThread.h"
#include "platform/system/Review.h"

namespace {

using engine::review::ErrorCodeOf;
using engine::review::ReviewErrorCode;
using engine::review::ReviewInfo;
using engine::review::ReviewManager;

struct ReviewTest : ::testing::Test {
    // Runs answers still queued, so they do not surface in the next test. This happens in the
    // destructor's body, while the opened list that a late launch writes to still exists.
    ~ReviewTest() override { engine::RunMainThreadTasks(); }

    // The link is captured by value, but the opener captures the fixture, so a launch must run
    // before the fixture is gone. The opener records the address before it answers, so a failing
    // one leaves its trace too.
    ReviewManager Manager(std::string link, bool opens = true) {
        return ReviewManager([link] { return link; }, [this, opens](const std::string& url) {
            opened.push_back(url);
            return opens;
        });
    }
    std::vector<std::string> opened;
};

TEST_F(ReviewTest, ARequestGrantsOnlyAnOpenableLinkAndAnswersLater) {
    struct Case {
        const char* link;
        std::optional<ReviewErrorCode> failure;
    };
    // Only the first link passes. The others fail for being empty, for a scheme that is not a web
    // one, and for the space inside the address.
    for (const Case& c : {Case{"https://store.example/app?id=nebula", std::nullopt}, Case{"", ReviewErrorCode::NoStoreLink},
                          Case{"javascript:alert(1)", ReviewErrorCode::InvalidStoreLink},
                          Case{"https://store.example/a b", ReviewErrorCode::InvalidStoreLink}}) {
        SCOPED_TRACE(c.link);
        // The manager is a temporary and is gone after this statement, so the answer that arrives
        // later must not need it.
        const auto request = Manager(c.link).RequestReviewFlow();
        // Even a bad link is not rejected within the call: the caller sees a pending promise
        // first, whichever way it ends.
        EXPECT_TRUE(request.IsPending());
        engine::RunMainThreadTasks();
        ASSERT_FALSE(request.IsPending());
        EXPECT_EQ(request.IsRejected(), c.failure.has_value());
        if (c.failure) {
            EXPECT_EQ(ErrorCodeOf(request.GetError()), c.failure);
        } else {
            EXPECT_EQ(request.Value().storeLink, c.link);
        }
    }
}

TEST_F(ReviewTest, TheLinkIsReadAtEachRequest) {
    std::string link;
    ReviewManager manager([&link] { return link; });
    // The link is still empty here and is filled before the queued answers run. That this request
    // is rejected all the same shows that the link is read at the call, not when the answer is
    // delivered.
    const auto before = manager.RequestReviewFlow();
    link = "https://store.example/nebula";
    const auto after = manager.RequestReviewFlow();
    engine::RunMainThreadTasks();
    EXPECT_TRUE(before.IsRejected());
    EXPECT_TRUE(after.IsResolved());
}

TEST_F(ReviewTest, ALaunchOpensTheLinkOnALaterTurnAndReportsAFailedOpener) {
    struct Case {
        bool opens;
        std::optional<ReviewErrorCode> failure;
    };
    for (const Case& c : {Case{true, std::nullopt}, Case{false, ReviewErrorCode::LaunchFailed}}) {
        opened.clear();
        const auto launch = Manager("https://store.example/nebula", c.opens).LaunchReviewFlow({"https://store.example/nebula"});
        // Nothing may be opened inside the call itself; the opener's turn comes with the
        // main-thread tasks below.
        EXPECT_TRUE(opened.empty());
        engine::RunMainThreadTasks();
        EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/nebula"});
        EXPECT_EQ(launch.IsRejected(), c.failure.has_value());
        if (c.failure) {
            EXPECT_EQ(ErrorCodeOf(launch.GetError()), c.failure);
        }
    }
}

TEST_F(ReviewTest, ALaunchWithALinkNoBrowserMayOpenNeverReachesTheOpener) {
    // The manager's own link is fine, and the bad one comes in with the ReviewInfo. The launch
    // must therefore check what it is handed and cannot rely on an earlier request having done so.
    const auto launch = Manager("https://store.example/nebula").LaunchReviewFlow(ReviewInfo{"file:///etc/passwd"});
    engine::RunMainThreadTasks();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(ErrorCodeOf(launch.GetError()), ReviewErrorCode::InvalidStoreLink);
    EXPECT_EQ(engine::review::ToString(ReviewErrorCode::InvalidStoreLink), "InvalidStoreLink");
}

TEST_F(ReviewTest, ARejectionThatIsNoReviewErrorHasNoCode) {
    // No exception at all and an exception of another type both give an empty result; neither is
    // thrown on to the caller.
    EXPECT_EQ(ErrorCodeOf(nullptr), std::nullopt);
    EXPECT_EQ(ErrorCodeOf(std::make_exception_ptr(std::runtime_error("other"))), std::nullopt);
}

}  // namespace
