/*
 * Checks reading, atomic writing, moving aside, sweeping and log rotation against real files. A
 * fixture gives each test its own folder, named by process id and test name, and removes it
 * afterwards. Tests arrange the disk through the storage calls themselves, std::filesystem or
 * POSIX, then compare what the calls report with what is on disk. The change listener and the log
 * file outlast a single call, so the tests that set them also reset them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Log.h"
#include "platform/system/Storage.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

class StorageTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("nf-storage-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override {
        // Gives back the write permission that a test may have taken away, without which
        // remove_all could not delete the folder's contents.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        return names;
    }
};

TEST_F(StorageTest, WriteThenReadRoundTripsUtf8AndLeavesNoTemporaryFile) {
    std::string path = (dir / "profile.json").string();
    const std::string text = "{\"name\": \"Пилот\"}\n";
    ASSERT_TRUE(storage::WriteTextAtomic(path, text));
    ASSERT_TRUE(storage::WriteTextAtomic(path, text + "2"));
    auto read = storage::ReadText(path);
    ASSERT_TRUE(read.text);
    EXPECT_EQ(*read.text, text + "2");
    EXPECT_EQ(Files(), std::vector<std::string>{"profile.json"});
}

TEST_F(StorageTest, FailedWriteKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    std::string path = (dir / "config.json").string();
    ASSERT_TRUE(storage::WriteTextAtomic(path, "old"));
    // Without write permission on the folder no file can be created or renamed in it, though
    // config.json itself stays writable. A write straight into the old file would succeed and so
    // fail this test.
    fs::permissions(dir, fs::perms::owner_write, fs::perm_options::remove);
    std::string error;
    EXPECT_FALSE(storage::WriteTextAtomic(path, "new", &error));
    EXPECT_NE(error.find("config.json"), std::string::npos) << error;
    fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(*storage::ReadText(path).text, "old");
}

TEST_F(StorageTest, WriteIntoAFileInsteadOfAFolderFailsWithAReason) {
    std::string blocker = (dir / "blocker").string();
    ASSERT_TRUE(storage::WriteTextAtomic(blocker, "x"));
    std::string error;
    EXPECT_FALSE(storage::WriteTextAtomic(blocker + "/inner.json", "data", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(*storage::ReadText(blocker).text, "x");
}

// The browser copies its in-memory files to lasting storage on this signal: it must come after
// each completed change, with the new file already in place, and never for a failed one.
TEST_F(StorageTest, TheChangeListenerHearsOfEachCompletedWriteAndMoveOnly) {
    const std::string path = (dir / "profile.json").string();
    std::vector<std::string> seen;
    storage::SetChangeListener([&] { seen.push_back(storage::ReadText(path).text.value_or("<none>")); });
    EXPECT_TRUE(storage::WriteTextAtomic(path, "one"));
    EXPECT_FALSE(storage::WriteTextAtomic(path + "/inner.json", "blocked"));
    EXPECT_FALSE(storage::MoveAside((dir / "missing").string(), (dir / "aside").string()));
    EXPECT_TRUE(storage::MoveAside(path, (dir / "profile.bad").string()));
    storage::SetChangeListener(nullptr);
    EXPECT_TRUE(storage::WriteTextAtomic(path, "unheard"));
    EXPECT_EQ(seen, (std::vector<std::string>{"one", "<none>"}));
}

TEST_F(StorageTest, ReadReportsMissingFilesAndDropsByteOrderMark) {
    auto missing = storage::ReadText((dir / "nope.json").string());
    EXPECT_FALSE(missing.text);
    EXPECT_NE(missing.error.find("nope.json"), std::string::npos);

    // The temporary stream closes at the end of the statement, so all five bytes are written
    // before the read. Three are the mark, and "{}" remains.
    std::ofstream((dir / "bom.json").string(), std::ios::binary) << "\xEF\xBB\xBF{}";
    EXPECT_EQ(*storage::ReadText((dir / "bom.json").string()).text, "{}");
}

TEST_F(StorageTest, DataFolderIsCreatedAndOverridable) {
    storage::SetDataFolder((dir / "data").string());
    EXPECT_TRUE(fs::is_directory(dir / "data"));
    EXPECT_EQ(storage::DataPath("profile.json"), (dir / "data" / "profile.json").string());
}

// Opening a FIFO for reading normally waits for a writer, and /dev/zero never reaches an end, so a
// reader that took them for plain files would never return. The link also shows that the type of
// its target counts, not that of the link.
TEST_F(StorageTest, OnlyRegularFilesAreReadAndNothingInTheirPlaceCanHang) {
    const std::string fifo = (dir / "profile.json").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = (dir / "config.json").string();
    fs::create_symlink("/dev/zero", zero);
    struct Case {
        const char* name;
        std::string path;
        storage::FileState state;
    };
    for (const Case& c : {Case{"a FIFO", fifo, storage::FileState::NotAFile},
                          Case{"a link to a device", zero, storage::FileState::NotAFile},
                          Case{"a folder", dir.string(), storage::FileState::NotAFile},
                          Case{"nothing", (dir / "none").string(), storage::FileState::Missing}}) {
        SCOPED_TRACE(c.name);
        const auto result = storage::ReadText(c.path);
        EXPECT_FALSE(result.text);
        EXPECT_FALSE(result.error.empty());
        EXPECT_EQ(storage::Probe(c.path), c.state);
    }
}

TEST_F(StorageTest, SavedFilesAreTheUsersAloneAndDeadWritersLeaveNoTemporaries) {
    const std::string file = (dir / "profile.json").string();
    ASSERT_TRUE(storage::WriteTextAtomic(file, "{}"));
    EXPECT_EQ(fs::status(file).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);

    // The child ends at once and is reaped, which gives a process id that no longer belongs to a
    // running process. _exit keeps the child from running the test program's exit handlers or
    // flushing its copied buffers.
    pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    // The process id in the name tells whose file it is: a dead writer 4242 would have left
    // profile.json.tmp.4242.0.
    const std::string stale = file + ".tmp." + std::to_string(dead) + ".0";
    const std::string ours = file + ".tmp." + std::to_string(::getpid()) + ".99";
    std::ofstream(stale) << "half";
    std::ofstream(ours) << "in progress";
    EXPECT_EQ(storage::SweepTemporaries(dir.string()), 1u);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(ours)) << "a live writer's file stays";
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(StorageTest, ALogPastItsLimitMovesAsideOnceAndStartsAfresh) {
    const std::string file = (dir / "nebula-fleet.log").string();
    std::ofstream(file) << std::string(log::kMaxFileBytes + 1, 'x');
    ASSERT_TRUE(log::SetFile(file));
    log::Info("a fresh line");
    log::SetFile("");
    EXPECT_EQ(fs::file_size(file + ".1"), log::kMaxFileBytes + 1);
    EXPECT_LT(fs::file_size(file), 100u);
    ASSERT_TRUE(log::SetFile(file));  // small now: stays where it is
    log::SetFile("");
    // A second move would have put the short new log in place of the large one, so the unchanged
    // size proves that nothing moved.
    EXPECT_EQ(fs::file_size(file + ".1"), log::kMaxFileBytes + 1);
}

}  // namespace
