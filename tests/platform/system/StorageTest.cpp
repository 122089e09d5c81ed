#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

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

    std::ofstream((dir / "bom.json").string(), std::ios::binary) << "\xEF\xBB\xBF{}";
    EXPECT_EQ(*storage::ReadText((dir / "bom.json").string()).text, "{}");
}

TEST_F(StorageTest, DataFolderIsCreatedAndOverridable) {
    storage::SetDataFolder((dir / "data").string());
    EXPECT_TRUE(fs::is_directory(dir / "data"));
    EXPECT_EQ(storage::DataPath("profile.json"), (dir / "data" / "profile.json").string());
}

}  // namespace
