// What happens to the player's files when they cannot be read or written: nothing is lost.
#include <signal.h>
#include <sys/stat.h>
#include <sys/resource.h>

#include "ProfileHostFixture.h"
#include "platform/system/SaveWriter.h"
#include "profile/ProfileFileKeeper.h"

namespace nf::test {
namespace {

using Lines = std::vector<std::string>;

// Each test puts files into the data folder, starts the host, and then looks at the record, the
// log and the files left behind. Saves are written before SaveLocalProfile returns, except in
// BackgroundSavesTest.
class ProfileFilesTest : public ProfileHostTest {
protected:
    // Names of the files moved aside, "<name>.corrupt-<unix time>[-n]".
    Lines CorruptFiles() const {
        Lines out;
        for (const std::string& name : data.Names())
            if (name.find(".corrupt-") != std::string::npos) out.push_back(name);
        return out;
    }
};

// Writes beyond `bytes` fail with EFBIG while it lives, as on a full disk.
class FileSizeLimit {
public:
    // A write beyond the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write fails with an error the program can handle. The limit holds for the whole
    // process, so the object should live only around the save under test.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        // Only the soft limit is lowered. The hard one stays, since an ordinary process could not
        // raise it again afterwards.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit is lifted before the signal handler returns, so no write in between can meet
        // the default action.
        setrlimit(RLIMIT_FSIZE, &previous_);
        signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    sighandler_t previousHandler_;
};

struct BadFile {
    const char* name;
    const char* text;
    // GoogleTest finds this by its name and prints the case's name instead of the raw bytes of the
    // text.
    friend void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }
};

class UnreadableProfileTest : public ProfileFilesTest, public ::testing::WithParamInterface<BadFile> {};

// Loading only decides that the file is bad, and the first save is what moves it. A run that never
// saves therefore leaves the player's file in place.
TEST_P(UnreadableProfileTest, StartsBlankAndKeepsTheBadFileAsideAtTheFirstSave) {
    const std::string bad = GetParam().text;
    data.Write(kFile, bad);
    StartHost();

    EXPECT_EQ(log.Count("Can't load local profile, creating a blank one..."), 1);
    EXPECT_TRUE(log.HasErrorContaining("Can't read profile.json"));
    EXPECT_EQ(Profile::Data().world, 1);
    EXPECT_EQ(data.Read(kFile), bad) << "loading leaves the file alone";

    // A blank record is already at world 1, so a 2 in the saved file proves it came from this
    // save.
    Profile::Data().world = 2;
    Profile::SaveLocalProfile();
    const Lines aside = CorruptFiles();
    ASSERT_EQ(aside, (Lines{"profile.json.corrupt-1700000000"}));
    EXPECT_EQ(data.Read(aside[0]), bad);
    EXPECT_EQ(Saved().world, 2);
    EXPECT_FALSE(data.Has(kBackup)) << "a bad file is never taken for a backup";
}

// The texts fail at different stages: some are not JSON, some are JSON but no object, and one is
// an object with a field of the wrong kind. The last argument turns each name into part of the
// test's name, so names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, UnreadableProfileTest,
                         ::testing::Values(BadFile{"Truncated", R"({"world": 40, "resources": {"Gold")"},
                                           BadFile{"Null", "null"}, BadFile{"Array", "[1, 2]"},
                                           BadFile{"WrongKind", R"({"world": "forty"})"}, BadFile{"Empty", ""},
                                           BadFile{"Binary", "\x01\x02\xff"}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(ProfileFilesTest, EachSaveKeepsThePreviousGoodFileAsBackup) {
    data.Write(kFile, ProfileText(7));
    StartHost();
    EXPECT_FALSE(data.Has(kBackup)) << "loading writes nothing";

    Profile::Data().world = 8;
    Profile::SaveLocalProfile();
    EXPECT_EQ(data.Read(kBackup), ProfileText(7));
    // Kept as raw text, so the check after the second save shows that the backup is this very file
    // and not a newly written record.
    const std::string firstSave = data.Read(kFile);

    Profile::Data().world = 9;
    Profile::SaveLocalProfile();
    EXPECT_EQ(data.Read(kBackup), firstSave);
    EXPECT_EQ(Saved().world, 9);
}

// As the program saves: snapshots at the next frame, written by the background writer.
class BackgroundSavesTest : public ProfileFilesTest {
protected:
    // Switched in the constructor because GoogleTest runs it before SetUp, so the host already
    // starts in this mode. The destructor runs after TearDown and turns it off again, as the
    // setting outlives the test.
    BackgroundSavesTest() { engine::storage::UseBackgroundSaves(true); }
    ~BackgroundSavesTest() override { engine::storage::UseBackgroundSaves(false); }
};

TEST_F(BackgroundSavesTest, SavesOfOneFrameMakeOneAndQuittingWaitsUntilItIsOnDisk) {
    data.Write(kFile, ProfileText(7));
    StartHost();
    Profile::Data().world = 8;
    Profile::SaveLocalProfile();
    Profile::Data().world = 9;
    Profile::SaveLocalProfile();
    // Quitting asks for a save of its own, the third in this frame. All three end in one write
    // holding the latest world, 9, and the backup is the file from before, since world 8 never
    // reached the disk.
    Profile::OnQuit();
    EXPECT_EQ(Saved().world, 9) << "on disk when quitting returns";
    EXPECT_EQ(Saves(), 1) << "one write for the three saves of the frame";
    EXPECT_EQ(data.Read(kBackup), ProfileText(7));
}

TEST_F(BackgroundSavesTest, TheNextFrameTakesTheSaveAndLosingFocusWaitsForIt) {
    data.Write(kFile, ProfileText(7));
    StartHost();
    Profile::Data().world = 8;
    Profile::SaveLocalProfile();
    Frames(1);
    // The frame only hands the snapshot to the background writer. Flush waits for it and reports
    // whether it was written, without which the file might be read too early.
    ASSERT_TRUE(engine::storage::Saves().Flush());
    EXPECT_EQ(Saved().world, 8);
    Profile::Data().world = 9;
    // No Flush follows here: losing focus has to save and wait on its own, because the system may
    // stop the program once it is in the background.
    Profile::OnFocusChanged(false);
    EXPECT_EQ(Saved().world, 9);
    EXPECT_EQ(Saved(kBackup).world, 8);
}

TEST_F(ProfileFilesTest, UnreadableFileFallsBackToTheBackup) {
    data.Write(kFile, "{ torn");
    data.Write(kBackup, ProfileText(21));
    StartHost();

    EXPECT_EQ(Profile::Data().world, 21);
    EXPECT_EQ(log.Count("Local profile restored from profile.json.bak"), 1);
    EXPECT_EQ(log.Count("Can't load local profile, creating a blank one..."), 0);
    EXPECT_EQ(Profile::Data().skillLevels.Get(EntityId::None), 1) << "the backup is migrated like the file";

    Profile::Data().world = 22;
    // This save puts the torn file aside instead of making it the backup. The only good copy,
    // world 21, would otherwise be overwritten by it.
    Profile::SaveLocalProfile();
    EXPECT_EQ(Saved().world, 22);
    EXPECT_EQ(data.Read(kBackup), ProfileText(21)) << "the torn file must not become the backup";
    ASSERT_EQ(CorruptFiles().size(), 1u);
    EXPECT_EQ(data.Read(CorruptFiles()[0]), "{ torn");

    // The file on disk is now the good one of the save before, so it becomes the backup in the
    // usual way and world 22 replaces 21.
    Profile::SaveLocalProfile();
    EXPECT_EQ(Saved(kBackup).world, 22) << "from now on the good file is backed up";
}

TEST_F(ProfileFilesTest, BackupAloneIsUsedWhenTheFileIsMissing) {
    data.Write(kBackup, ProfileText(5));
    StartHost();
    EXPECT_EQ(Profile::Data().world, 5);
}

TEST_F(ProfileFilesTest, BothFilesUnreadableStartsBlankAndLosesNeither) {
    data.Write(kFile, "{ torn");
    data.Write(kBackup, "null");
    // Fixes the second that becomes part of the names of the files set aside.
    clock->Set(1'700'000'000);
    StartHost();
    EXPECT_EQ(log.Count("Can't load local profile, creating a blank one..."), 1);

    Profile::SaveLocalProfile();
    // The second save finds a good file in place, so it must not set anything aside again. Two bad
    // files at the start still make exactly two.
    Profile::SaveLocalProfile();
    Lines contents;
    for (const std::string& name : CorruptFiles()) contents.push_back(data.Read(name));
    // The list follows the order of names, where ".bak" sorts before ".corrupt", so "null" from
    // the backup comes first among the contents too.
    EXPECT_EQ(CorruptFiles(), (Lines{"profile.json.bak.corrupt-1700000000", "profile.json.corrupt-1700000000"}));
    EXPECT_EQ(contents, (Lines{"null", "{ torn"}));
    EXPECT_EQ(Saved().world, 1);
}

// The plain name is already taken, so the new file gets the suffix "-2" and the older one keeps
// its content.
TEST_F(ProfileFilesTest, SecondCorruptionInTheSameSecondGetsItsOwnName) {
    data.Write("profile.json.corrupt-1700000000", "older");
    data.Write(kFile, "{ torn");
    StartHost();
    Profile::SaveLocalProfile();
    EXPECT_EQ(data.Read("profile.json.corrupt-1700000000"), "older");
    EXPECT_EQ(data.Read("profile.json.corrupt-1700000000-2"), "{ torn");
}

TEST_F(ProfileFilesTest, FullDiskIsLoggedAndKeepsTheOldFile) {
    data.Write(kFile, ProfileText(7));
    StartHost();
    Profile::Data().world = 8;
    {
        // 16 bytes are too few for a profile, so the write breaks off partway. The block ends
        // right after the save and lifts the limit for the later ones.
        FileSizeLimit full(16);
        // The result resolves even though the write failed, so callers are not held up. The
        // failure shows in the log and in the count of saves.
        EXPECT_TRUE(Profile::SaveLocalProfile().IsResolved());
    }
    EXPECT_EQ(data.Read(kFile), ProfileText(7));
    EXPECT_TRUE(log.HasErrorContaining("Cannot write"));
    EXPECT_EQ(Saves(), 0);
    EXPECT_EQ(Profile::Data().world, 8) << "the game goes on with the record in memory";

    Profile::SaveLocalProfile();
    EXPECT_EQ(Saved().world, 8) << "the next save with room succeeds";
    EXPECT_EQ(data.Read(kBackup), ProfileText(7));
}

TEST_F(ProfileFilesTest, UnwritableFolderIsLoggedAndTheRunGoesOn) {
    data.Write(kFile, ProfileText(7));
    StartHost();
    // A folder that cannot exist: its parent is a regular file.
    SetPersistentDataPath((data.Path() / kFile / "sub").string());
    // As with a full disk, the save still resolves, and the error is only logged.
    EXPECT_TRUE(Profile::SaveLocalProfile().IsResolved());
    EXPECT_TRUE(log.HasErrorContaining("Cannot create the folder of"));
    EXPECT_EQ(data.Read(kFile), ProfileText(7));
}

TEST_F(ProfileFilesTest, ReplacedProfilesKeepOnlyTheNewestGenerations) {
    StartHost();
    const ProfileFileKeeper keeper(kFile);
    const std::size_t kept = ProfileFileKeeper::kReplacedGenerations;
    // World i + 1 marks each copy by its age. With three more copies than are kept, worlds 1, 2
    // and 3 are dropped, so the oldest left is 4 and the newest is the kept number plus 3.
    for (std::size_t i = 0; i < kept + 3; ++i) keeper.KeepReplaced(ProfileText(static_cast<int>(i + 1)));
    const auto copies = keeper.ReplacedCopies();
    ASSERT_EQ(copies.size(), kept);
    EXPECT_EQ(ParseProfileText(data.Read(copies.front())).world, 4) << "the oldest three went";
    EXPECT_EQ(ParseProfileText(data.Read(copies.back())).world, static_cast<int>(kept + 3));
}

// Something that is neither a regular file nor missing is left alone both on load and on save, and
// each of the two logs its own line.
TEST_F(ProfileFilesTest, AProfileThatIsNoFileIsNeverMovedOrOverwritten) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    // Opening a FIFO for reading normally blocks until a writer appears, so the second case would
    // hang if the profile were simply opened and read.
    const Case cases[] = {
        {"a folder", [](const auto& path) { std::filesystem::create_directory(path); }},
        {"a FIFO", [](const auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Profile::ResetForTests();
        Game::ResetForTests();
        log.lines.clear();
        // Clears what the previous case made at this path, since neither mkdir nor mkfifo can
        // create something under a name in use.
        std::filesystem::remove_all(data.Path() / kFile);
        c.make(data.Path() / kFile);
        StartHost();
        Profile::SaveLocalProfile();
        EXPECT_TRUE(CorruptFiles().empty()) << "nothing was moved aside";
        // Still no regular file here means that the save did not replace the folder or the FIFO
        // with a new profile.
        EXPECT_EQ(std::filesystem::status(data.Path() / kFile).type() == std::filesystem::file_type::regular, false);
        EXPECT_TRUE(log.HasErrorContaining("it is left as it is, and nothing is saved over it"));
        EXPECT_TRUE(log.HasErrorContaining("Not saved: profile.json cannot be read"));
    }
}

}  // namespace
}  // namespace nf::test
