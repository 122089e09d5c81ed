/*
 * Checks saving and loading of text in the persistent data folder against real files on disk.
 * Names are relative to that folder, which the fixture points at a temporary directory before each
 * of its tests and puts back afterwards. Raw byte helpers bypass the functions under test, so the
 * exact bytes written and the decoding of foreign encodings can be checked separately. Failures
 * must surface as TextFileError, and log lines are compared word for word.
 */
#include "values/TextFile.h"

#include "platform/Log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace nf {
namespace {

namespace fs = std::filesystem;

// The data path is process-wide state, so each test saves the old value and restores it. The
// folder name joins the process id and the test name, which keeps parallel runs apart, and SetUp
// clears leftovers of an earlier run that had the same id.
class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = PersistentDataPath();
        folder_ = fs::temp_directory_path() /
                  ("nf-textfile-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        SetPersistentDataPath(folder_.string());
    }
    void TearDown() override {
        SetPersistentDataPath(previous_);
        fs::remove_all(folder_);
    }

    // Binary mode keeps line endings as they are on disk, so a comparison sees the bytes
    // unaltered.
    std::string ReadBytes(const std::string& name) const {
        std::ifstream in(folder_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void WriteBytes(const std::string& name, const std::string& bytes) const {
        std::ofstream out(folder_ / name, std::ios::binary);
        out << bytes;
    }

    fs::path folder_;
    std::string previous_;
};

TEST_F(TextFileTest, SaveThenLoadRoundTripsExactly) {
    static constexpr char kBytes[] = "{\n  \"a\": 1.0,\n  \"b\": \"\xD0\x9F\"\n}\r\n\ttail \0 zero";
    // The length is given explicitly because the text holds a zero byte, where construction from a
    // plain pointer would stop; the 1 taken off is the literal's own terminator.
    const std::string text(kBytes, sizeof kBytes - 1);
    SaveTextFile("profile.json", text);
    EXPECT_EQ(LoadTextFile("profile.json"), text);
    EXPECT_EQ(ReadBytes("profile.json"), text);  // UTF-8, no byte-order mark
}

TEST_F(TextFileTest, SaveReplacesTheWholeContentAndLeavesNoTemporaryFile) {
    // The first text is much longer than the second, so a save that overwrote in place without
    // truncating would leave a tail of x characters.
    SaveTextFile("config.json", std::string(5000, 'x'));
    SaveTextFile("config.json", "short");
    EXPECT_EQ(LoadTextFile("config.json"), "short");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_)) ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(TextFileTest, EmptyText) {
    SaveTextFile("empty.json", "");
    EXPECT_EQ(LoadTextFile("empty.json"), "");
}

TEST_F(TextFileTest, MissingFileRaises) {
    EXPECT_THROW(LoadTextFile("absent.json"), TextFileError);
}

TEST_F(TextFileTest, FolderInsteadOfFileRaises) {
    fs::create_directories(folder_ / "dir.json");
    EXPECT_THROW(LoadTextFile("dir.json"), TextFileError);
    // A failed save must also leave the directory that holds the name in place.
    EXPECT_THROW(SaveTextFile("dir.json", "x"), TextFileError);
    EXPECT_TRUE(fs::is_directory(folder_ / "dir.json"));
}

TEST_F(TextFileTest, SaveCreatesAMissingDataFolder) {
    // Neither a nor b exists yet, so the save has to create both levels. The trailing slash is
    // dropped when the path is set.
    SetPersistentDataPath((folder_ / "a" / "b").string() + "/");
    EXPECT_EQ(PersistentDataPath(), (folder_ / "a" / "b").string());
    SaveTextFile("profile.json", "{}");
    EXPECT_EQ(LoadTextFile("profile.json"), "{}");
}

// Routine lines: always in the log file, on the console only when it is verbose (--debug).
TEST_F(TextFileTest, LogLinesAreExactlyAsQuotedInTheFileAndOnAVerboseConsoleOnly) {
    const std::string path = folder_.string() + "/config.json";
    const std::string logFile = (folder_ / "run.log").string();
    const std::string expected = "[[UTILS]] Saving file: " + path + "\n[[UTILS]] Loading file: " + path + "\n";
    // Asserted rather than expected, since the final comparison reads this file.
    ASSERT_TRUE(engine::log::SetFile(logFile));
    for (bool verbose : {false, true}) {
        engine::log::SetVerboseConsole(verbose);
        ::testing::internal::CaptureStderr();
        SaveTextFile("config.json", "{}");
        LoadTextFile("config.json");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), verbose ? expected : "") << "verbose " << verbose;
    }
    // The log settings outlive the test, so they are set back here before the file is read. Both
    // passes wrote the same two lines to it, hence the expected text twice, although only the
    // verbose pass reached stderr.
    engine::log::SetVerboseConsole(false);
    engine::log::SetFile("");
    std::ifstream in(logFile);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, expected + expected);
}

// The line is written even though the load throws, so the log still names the file that was asked
// for.
TEST_F(TextFileTest, LoadLogsAlsoWhenTheFileIsMissing) {
    engine::log::SetVerboseConsole(true);
    ::testing::internal::CaptureStderr();
    EXPECT_THROW(LoadTextFile("absent.json"), TextFileError);
    engine::log::SetVerboseConsole(false);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "[[UTILS]] Loading file: " + folder_.string() + "/absent.json\n");
}

TEST_F(TextFileTest, Utf8ByteOrderMarkIsStripped) {
    WriteBytes("bom.json", "\xEF\xBB\xBF{\"a\": 1}");
    EXPECT_EQ(LoadTextFile("bom.json"), "{\"a\": 1}");
}

// The emoji, U+1F600, lies beyond 16 bits and so needs the surrogate pair D83D DE00 in UTF-16,
// while UTF-32 holds it in one unit. The little-endian UTF-32 mark FF FE 00 00 begins with the
// UTF-16 mark FF FE, so a decoder has to test for the longer one first. Explicit lengths keep the
// zero bytes: 2 for the mark plus 10 for the text gives 12, and 4 plus 16 gives 20.
TEST_F(TextFileTest, Utf16AndUtf32AreConvertedToUtf8) {
    // "{П😀}" in each encoding.
    const std::string utf8 = "{\xD0\x9F\xF0\x9F\x98\x80}";
    WriteBytes("le16", std::string("\xFF\xFE{\x00\x1F\x04\x3D\xD8\x00\xDE}\x00", 12));
    WriteBytes("be16", std::string("\xFE\xFF\x00{\x04\x1F\xD8\x3D\xDE\x00\x00}", 12));
    WriteBytes("le32", std::string("\xFF\xFE\x00\x00{\x00\x00\x00\x1F\x04\x00\x00\x00\xF6\x01\x00}\x00\x00\x00", 20));
    WriteBytes("be32", std::string("\x00\x00\xFE\xFF\x00\x00\x00{\x00\x00\x04\x1F\x00\x01\xF6\x00\x00\x00\x00}", 20));
    EXPECT_EQ(LoadTextFile("le16"), utf8);
    EXPECT_EQ(LoadTextFile("be16"), utf8);
    EXPECT_EQ(LoadTextFile("le32"), utf8);
    EXPECT_EQ(LoadTextFile("be32"), utf8);
}

// Runs without the fixture, so it sees the default path; this relies on every fixture test having
// restored it.
TEST(TextFileDefaultTest, DefaultFolderIsTheGamesDataFolder) {
    EXPECT_NE(PersistentDataPath().find("nebula-fleet"), std::string::npos);
}

}  // namespace
}  // namespace nf
