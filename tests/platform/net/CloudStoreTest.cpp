// The player's documents in a folder and behind a loopback endpoint.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "LoopbackServer.h"
#include "platform/MainThread.h"
#include "platform/net/CloudStore.h"

namespace nf::test {
namespace {

namespace fs = std::filesystem;
using engine::net::CloudError;
using engine::net::CloudMissing;
using engine::net::CloudStoreOptions;
using engine::net::MakeCloudStore;
using namespace std::chrono_literals;

// The loopback endpoint below accepts this token alone, and the tests search error texts for it,
// so it has to be a string that no error message would hold by chance.
constexpr const char* kToken = "tok-9f8e7d";
// The tests that go past the limit use `maxDocumentBytes + 1`, which is 1025 bytes here, the
// smallest size that must be refused.
const CloudStoreOptions kOptions{.timeout = 300ms, .maxDocumentBytes = 1024};

// No test raises this flag, so every blocking call runs until it answers, fails or meets its time
// limit.
std::atomic<bool> notCancelled{false};

// What the error of `call` says, or "" when it did not throw.
template <class F>
std::string ErrorOf(F call) {
    // Only exceptions derived from `std::exception` are turned into text; anything else passes
    // through and fails the test.
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// `folder` sits one level below a directory of its own. Neither level exists when a test starts,
// so `Open` has to create both, and a name that climbs out with ".." would land in a place the
// test can look at and the destructor removes.
class FolderCloudStoreTest : public ::testing::Test {
protected:
    // The process id keeps test programs running side by side apart. Tests within one process
    // share the path, so each relies on the previous one's cleanup to start without a folder.
    fs::path folder = fs::temp_directory_path() / ("nf-cloud-" + std::to_string(::getpid())) / "synced";
    // Removing the parent also takes whatever a test left beside "synced". A path that was never
    // created is no error for `remove_all`.
    ~FolderCloudStoreTest() override { fs::remove_all(folder.parent_path()); }
};

TEST_F(FolderCloudStoreTest, SavedDocumentsReadBackAndMissingOnesSaySo) {
    auto store = MakeCloudStore(folder.string(), "", kOptions);
    EXPECT_FALSE(store->IsEndpoint());
    store->Open(notCancelled);
    EXPECT_TRUE(fs::is_directory(folder)) << "opening creates the folder";
    EXPECT_THROW(store->Load("profile.json", notCancelled), CloudMissing);
    store->Save("profile.json", "{\"exp\": 1}", notCancelled);
    // The second save goes to an existing name, so the load below shows that saving replaces the
    // document.
    store->Save("profile.json", "{\"exp\": 2}", notCancelled);
    EXPECT_EQ(store->Load("profile.json", notCancelled), "{\"exp\": 2}");
    EXPECT_EQ(fs::directory_iterator(folder)->path().filename(), "profile.json") << "no temporary file left";
}

TEST_F(FolderCloudStoreTest, ADocumentPastTheLimitIsRefusedUnread) {
    auto store = MakeCloudStore(folder.string(), "", kOptions);
    store->Open(notCancelled);
    // The stream is a temporary, closed at the end of this statement, so all 1025 bytes are on
    // disk before `Load` looks. Writing the file directly keeps `Save` out of what is tested.
    std::ofstream(folder / "profile.json") << std::string(kOptions.maxDocumentBytes + 1, ' ');
    const std::string error = ErrorOf([&] { store->Load("profile.json", notCancelled); });
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
}

TEST_F(FolderCloudStoreTest, OnlyPlainNamesAddressDocuments) {
    auto store = MakeCloudStore(folder.string(), "", kOptions);
    store->Open(notCancelled);
    // Both kinds of slash are refused, as are the empty name and the two directory names, for
    // saving and loading alike.
    for (const char* name : {"", ".", "..", "../escape.json", "a/b.json", "a\\b.json"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(store->Save(name, "x", notCancelled), CloudError);
        EXPECT_THROW(store->Load(name, notCancelled), CloudError);
    }
    // "../escape.json" seen from `folder` would be this path, so its absence shows that the
    // refused save wrote nothing before it threw.
    EXPECT_FALSE(fs::exists(folder.parent_path() / "escape.json"));
}

TEST_F(FolderCloudStoreTest, AFolderThatCannotExistFailsToOpen) {
    // `Open` has not run yet and an `ofstream` creates no directories, so the parent must be made
    // by hand.
    fs::create_directories(folder.parent_path());
    std::ofstream(folder) << "a file, not a folder";
    // Making the store is outside the expectation: a path taken by a regular file is noticed by
    // `Open`, not by `MakeCloudStore`.
    auto store = MakeCloudStore(folder.string(), "", kOptions);
    EXPECT_THROW(store->Open(notCancelled), CloudError);
}

TEST(CloudTargetTest, TargetsThatCannotBeUsedSafelyAreRefused) {
    struct Case {
        const char* target;
        const char* errorPart;
    };
    const Case cases[] = {
        {"", "no cloud target"},
        {"http://saves.example/p", "use https"},
        {"https://user:pw@saves.example/", "unusable cloud address"},
        {"https://saves.example:99999/", "unusable cloud address"},
        {"ftp://saves.example/p", "only http and https"},
        {"htps://saves.example/p", "only http and https"},
        {"http:/saves.example/p", "only http and https"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const std::string error = ErrorOf([&] { MakeCloudStore(c.target, kToken, kOptions); });
        // A target that is accepted gives an empty error, in which no part is found, so a missing
        // refusal fails here too.
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        EXPECT_EQ(error.find(kToken), std::string::npos);
    }
    EXPECT_TRUE(MakeCloudStore("https://saves.example/p", kToken, kOptions)->IsEndpoint());
    // Plain http is accepted for the loopback address, though the same scheme is refused for
    // saves.example above; the other endpoint tests depend on this.
    EXPECT_TRUE(MakeCloudStore("http://127.0.0.1:9/p", kToken, kOptions)->IsEndpoint());
    EXPECT_FALSE(MakeCloudStore("saves/nebula", kToken, kOptions)->IsEndpoint()) << "a plain path is a folder";
}

// An endpoint keeping documents in memory, for one bearer token.
class HttpCloudStoreTest : public ::testing::Test {
protected:
    // The store appends the document name to this base address, and the routes below capture that
    // last part as the key in `documents`.
    std::unique_ptr<engine::net::CloudStore> Store(const std::string& token = kToken) {
        return MakeCloudStore(server.Url("/saves/player1"), token, kOptions);
    }

    // The mutex and the map are declared before `server` because its handlers use them from other
    // threads: they exist before the server starts listening and are destroyed only after its
    // destructor has joined the thread.
    std::mutex mutex;
    std::map<std::string, std::string> documents;
    LoopbackServer server{[this](httplib::Server& http, LoopbackServer&) {
        // On a mismatch this has already set the 401, so a handler only has to return. The
        // handlers capture it by value, since this local is gone by the time a request arrives.
        auto authorized = [](const httplib::Request& req, httplib::Response& res) {
            if (req.get_header_value("Authorization") == std::string("Bearer ") + kToken) return true;
            res.status = 401;
            return false;
        };
        http.Get("/saves/player1/(.*)", [this, authorized](const httplib::Request& req, httplib::Response& res) {
            if (!authorized(req, res)) return;
            std::lock_guard lock(mutex);
            const auto it = documents.find(req.matches[1]);
            if (it == documents.end()) res.status = 404;
            else res.set_content(it->second, "application/json");
        });
        http.Put("/saves/player1/(.*)", [this, authorized](const httplib::Request& req, httplib::Response& res) {
            if (!authorized(req, res)) return;
            std::lock_guard lock(mutex);
            documents[req.matches[1]] = req.body;
            // A 204 has no body, so `Save` must take an empty answer as success.
            res.status = 204;
        });
        // This route checks no token: it stands for a server that is failing, so the 503 is the
        // only thing the client can report.
        http.Get("/saves/broken/(.*)", [](const httplib::Request&, httplib::Response& res) { res.status = 503; });
    }};
};

TEST_F(HttpCloudStoreTest, DocumentsGoUpAndComeBackUnderTheirNames) {
    auto store = Store();
    store->Open(notCancelled);
    // The map is still empty, so the handler answers 404. That has its own exception type, which
    // lets a caller tell a first run from an outage.
    EXPECT_THROW(store->Load("profile.json", notCancelled), CloudMissing) << "404 means no copy yet";
    store->Save("profile.json", "{\"exp\": 5}", notCancelled);
    EXPECT_EQ(store->Load("profile.json", notCancelled), "{\"exp\": 5}");
    std::lock_guard lock(mutex);
    EXPECT_EQ(documents.count("profile.json"), 1u);
}

TEST_F(HttpCloudStoreTest, RefusalsAndOutagesAreErrorsThatNeverShowTheToken) {
    auto wrongToken = Store("not-the-token");
    const std::string refused = ErrorOf([&] { wrongToken->Save("profile.json", "{}", notCancelled); });
    EXPECT_NE(refused.find("HTTP 401"), std::string::npos) << refused;
    EXPECT_EQ(ErrorOf([&] { wrongToken->Load("profile.json", notCancelled); }).find("not-the-token"), std::string::npos);

    auto broken = MakeCloudStore(server.Url("/saves/broken"), kToken, kOptions);
    const std::string outage = ErrorOf([&] { broken->Load("profile.json", notCancelled); });
    EXPECT_NE(outage.find("HTTP 503"), std::string::npos) << outage;
    EXPECT_EQ(outage.find(kToken), std::string::npos);

    // Nothing listens on this port, so there is no HTTP status to report; the test asks only for
    // some text without the token.
    auto nobody = MakeCloudStore(ClosedPortUrl("/saves"), kToken, kOptions);
    const std::string down = ErrorOf([&] { nobody->Load("profile.json", notCancelled); });
    EXPECT_FALSE(down.empty());
    EXPECT_EQ(down.find(kToken), std::string::npos);
    EXPECT_EQ(nobody->Describe().find(kToken), std::string::npos);
}

// The settled promise's error text ("" when it resolved), after pumping the main thread.
template <class T>
std::string Outcome(const engine::Promise<T>& promise) {
    // The wait is bounded so that a promise that never settles fails the test instead of hanging
    // it. Two seconds leave ample room over the 300ms request limit.
    const auto end = std::chrono::steady_clock::now() + 2s;
    while (promise.IsPending() && std::chrono::steady_clock::now() < end) {
        // The test thread plays the main thread here: it must run the queued tasks itself, or a
        // promise that settles through them would stay pending.
        engine::RunMainThreadTasks();
        std::this_thread::sleep_for(1ms);
    }
    // This text is not empty, so a comparison with "" fails and names the reason.
    if (promise.IsPending()) return "still pending";
    return promise.IsRejected() ? engine::ErrorText(promise.GetError()) : "";
}

// Rethrowing is how the type behind a stored exception is found, so `error` must hold one; call
// this only for a rejected promise.
bool IsMissing(const engine::Error& error) {
    try {
        std::rethrow_exception(error);
    } catch (const CloudMissing&) {
        return true;
    } catch (...) {
        return false;
    }
}

TEST_F(HttpCloudStoreTest, TheAsynchronousCallsAnswerAsTheBlockingOnes) {
    engine::net::SerialWorker worker;
    std::shared_ptr<engine::net::CloudStore> store = Store();
    // Wraps a text in the callable that `SaveAsync` takes; `nullopt` stands for having nothing to
    // save.
    const auto text = [](std::optional<std::string> t) { return [t] { return t; }; };

    EXPECT_EQ(Outcome(store->OpenAsync(worker)), "");
    const auto missing = store->LoadAsync(worker, "profile.json");
    EXPECT_NE(Outcome(missing), "");
    EXPECT_TRUE(IsMissing(missing.GetError())) << "404 means no copy yet";
    EXPECT_EQ(Outcome(store->SaveAsync(worker, "profile.json", text("{\"exp\": 7}"))), "");
    // This resolves without replacing the document: the load that follows still finds the 7 saved
    // one line earlier.
    EXPECT_EQ(Outcome(store->SaveAsync(worker, "profile.json", text(std::nullopt))), "") << "nothing to send";
    const auto loaded = store->LoadAsync(worker, "profile.json");
    EXPECT_EQ(Outcome(loaded), "");
    // The value is read only after `Outcome` has waited for the promise to settle.
    EXPECT_EQ(loaded.Value(), "{\"exp\": 7}");

    std::shared_ptr<engine::net::CloudStore> wrongToken = Store("not-the-token");
    const std::string refused = Outcome(wrongToken->SaveAsync(worker, "profile.json", text("{}")));
    EXPECT_NE(refused.find("HTTP 401"), std::string::npos) << refused;
    EXPECT_EQ(refused.find("not-the-token"), std::string::npos);
    // The bad name has to arrive as a rejection; an exception thrown straight out of `LoadAsync`
    // would fail the test.
    EXPECT_NE(Outcome(store->LoadAsync(worker, "../escape.json")).find("not a plain document name"), std::string::npos);
    std::lock_guard lock(mutex);
    // Still the first save's text, so the "{}" sent with the wrong token never reached the map.
    EXPECT_EQ(documents["profile.json"], "{\"exp\": 7}");
}

TEST_F(HttpCloudStoreTest, ADocumentPastTheLimitIsAnError) {
    auto store = Store();
    {
        // The lock must be gone before `Load`: the GET handler takes the same mutex on another
        // thread, and holding it here would turn the expected size error into a timeout.
        std::lock_guard lock(mutex);
        documents["profile.json"] = std::string(kOptions.maxDocumentBytes + 1, ' ');
    }
    const std::string error = ErrorOf([&] { store->Load("profile.json", notCancelled); });
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
}

}  // namespace
}  // namespace nf::test
