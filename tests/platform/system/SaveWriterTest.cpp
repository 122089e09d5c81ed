// The background save writer: one snapshot per frame, one more write for a burst that came
// while a write was on its way, the newest text on disk, the old file kept by rename, and a
// flush that waits for the disk but never longer than asked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "platform/MainThread.h"
#include "platform/system/SaveWriter.h"
#include "platform/system/Storage.h"

namespace fs = std::filesystem;
using namespace engine;
using namespace std::chrono_literals;

namespace {

// Holds the writer thread inside its next completed write until opened.
class Gate {
public:
    void Close() {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    void Open() {
        {
            std::lock_guard lock(mutex_);
            closed_ = false;
        }
        changed_.notify_all();
    }
    // Counts the arrival and wakes WaitUntilReached before waiting itself, so the test learns that
    // the thread is held. The count rises whether the gate is open or closed.
    void PassOnWriterThread() {
        std::unique_lock lock(mutex_);
        ++reached_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return !closed_; });
    }
    // The count is the total of passes since the fixture was built, not since Close. After 5
    // seconds the wait gives up silently, so a write that never came shows up in the expectations
    // that follow instead of hanging the run.
    void WaitUntilReached(int count) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, 5s, [&] { return reached_ >= count; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool closed_ = false;
    int reached_ = 0;
};

class SaveWriterTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("nf-writer-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string path = (dir / "profile.json").string();
    std::string backup = path + ".bak";
    std::string text;  // what the next snapshot writes
    std::vector<storage::SaveResult> told;
    Gate gate;

    void SetUp() override {
        fs::create_directories(dir);
        RunMainThreadTasks();
        storage::UseBackgroundSaves(true);
        storage::SetChangeListener([this] { gate.PassOnWriterThread(); });
    }
    // The gate opens first, since Flush would otherwise wait for a thread held in it. Only then
    // may the listener go and the folder be removed: the listener, the snapshot and the result
    // callback all point into this fixture.
    void TearDown() override {
        gate.Open();
        storage::Saves().Flush();
        storage::SetChangeListener({});
        storage::UseBackgroundSaves(false);
        fs::remove_all(dir);
    }
    // The snapshot reads text and path when it is taken, not when Save is called, so three calls
    // before one snapshot all lead to the last text.
    void Save(const std::string& newText) {
        text = newText;
        storage::Saves().Request(
            "profile", [this]() -> std::optional<storage::SaveJob> { return storage::SaveJob{path, text, backup}; },
            [this](const storage::SaveResult& result) { told.push_back(result); });
    }
    static std::string Read(const std::string& file) { return storage::ReadText(file).text.value_or("<none>"); }
};

TEST_F(SaveWriterTest, SavesWithinAFrameMakeOneSnapshotAndOneWriteOfTheLastText) {
    const auto snapshots = storage::Saves().Snapshots();
    Save("first");
    Save("second");
    Save("third");
    EXPECT_EQ(storage::Saves().Snapshots(), snapshots) << "nothing is taken before the frame ends";
    RunMainThreadTasks();  // the next frame
    ASSERT_TRUE(storage::Saves().Flush());
    EXPECT_EQ(storage::Saves().Snapshots(), snapshots + 1);
    EXPECT_EQ(Read(path), "third");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].written);
}

TEST_F(SaveWriterTest, SavesWhileAWriteIsOnItsWayEndInOneMoreWriteOfTheNewestText) {
    const auto writes = storage::Saves().Writes();
    Save("on its way");
    // Closed before the frame runs, because the write can start as soon as the snapshot is taken.
    gate.Close();
    RunMainThreadTasks();
    gate.WaitUntilReached(1);  // the first write is done but the thread has not come back
    // Each save gets a frame of its own, so sharing a frame cannot be what merges the three; they
    // have to gather behind the held write.
    for (const char* newer : {"newer 1", "newer 2", "newer 3"}) {
        Save(newer);
        RunMainThreadTasks();
    }
    EXPECT_EQ(Read(path), "on its way");
    gate.Open();
    ASSERT_TRUE(storage::Saves().Flush());
    EXPECT_EQ(storage::Saves().Writes(), writes + 2) << "the one on its way, then one for the three";
    EXPECT_EQ(Read(path), "newer 3");
    EXPECT_EQ(Read(backup), "on its way") << "the last good file is the backup";
    ASSERT_EQ(told.size(), 1u) << "told once, for the newest save";
    EXPECT_TRUE(told[0].written);
}

// No frame is run here, so Flush itself has to get the requested snapshot taken. The first call
// gives up only the waiting after 100 ms: the second one finishes the same save, which is told
// once. The 2 s limit leaves room for a slow machine.
TEST_F(SaveWriterTest, FlushWaitsForTheDiskButNoLongerThanItsBound) {
    Save("slow");
    gate.Close();
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(storage::Saves().Flush(100ms)) << "the write is held up";
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    gate.Open();
    EXPECT_TRUE(storage::Saves().Flush());
    EXPECT_EQ(Read(path), "slow");
    ASSERT_EQ(told.size(), 1u);
}

TEST_F(SaveWriterTest, AFailedWriteIsToldWithItsReasonAndKeepsTheOldFile) {
    Save("good");
    ASSERT_TRUE(storage::Saves().Flush());
    path = (dir / "profile.json" / "nested").string();  // its folder is a file
    Save("lost");
    // True here means that nothing is left to wait for, not that the save worked; the failure
    // arrives through the result callback.
    ASSERT_TRUE(storage::Saves().Flush());
    ASSERT_EQ(told.size(), 2u);
    EXPECT_FALSE(told[1].written);
    EXPECT_NE(told[1].error.find("Cannot create the folder"), std::string::npos) << told[1].error;
    EXPECT_EQ(Read((dir / "profile.json").string()), "good");
}

}  // namespace
