// The AutoSave module on the real host: every 60 s of game time, on focus loss and on quit,
// each time locally and to the cloud copy.
#include "ProfileHostFixture.h"

namespace nf::test {
namespace {

// Runs the module inside a started host and counts cloud saves with a callback, while local saves
// are counted by the base fixture. Times are measured from the moment the host is up.
class AutoSaveTest : public ProfileHostTest {
protected:
    void SetUp() override {
        AutoSave::SetCloudSave([this] { ++cloudSaves; });
        StartHostWithAutoSave();
        // Read after the host has started, so frames run during the start do not count towards the
        // first 60 seconds.
        started = engine.Time().time;
    }
    // Game seconds since AutoSave started.
    double Elapsed() const { return engine.Time().time - started; }
    // The target counts from the start, not from the previous call: RunUntil(59.9) followed by
    // RunUntil(60.1) runs only 0.2 s more.
    void RunUntil(double elapsed) { RunFor(elapsed - Elapsed()); }

    int cloudSaves = 0;
    double started = 0;
};

TEST_F(AutoSaveTest, SavesEverySixtySecondsOfGameTime) {
    ASSERT_NE(engine.FindIncludingInactive("AutoSave"), nullptr);
    RunUntil(59.9);
    EXPECT_EQ(Saves(), 0);
    EXPECT_FALSE(data.Has(kFile));

    RunUntil(60.1);
    EXPECT_EQ(Saves(), 1);
    EXPECT_EQ(cloudSaves, 1);
    EXPECT_NEAR(Saved().updatedAt, kStart + 60, 1.0) << "stamped at the save";

    RunUntil(119.9);
    EXPECT_EQ(Saves(), 1);
    RunUntil(180.1);
    EXPECT_EQ(Saves(), 3);
    EXPECT_EQ(cloudSaves, 3);
}

TEST_F(AutoSaveTest, CoarseFramesNeitherSkipNorRepeatASave) {
    // At 0.25 s a frame, 240.1 s pass the marks at 60, 120, 180 and 240, which makes four saves.
    RunFor(240.1 - Elapsed(), 0.25);
    EXPECT_EQ(Saves(), 4);
}

TEST_F(AutoSaveTest, FocusLossSavesLocallyAndToTheCloud) {
    // Gaining focus must save nothing, so only the loss further down can account for the counts.
    engine.NotifyFocus(true);
    EXPECT_EQ(Saves(), 0);
    EXPECT_EQ(cloudSaves, 0);
    Profile::Data().world = 6;
    engine.NotifyFocus(false);
    EXPECT_GE(Saves(), 1);
    EXPECT_EQ(cloudSaves, 1);
    EXPECT_EQ(Saved().world, 6);
}

TEST_F(AutoSaveTest, QuitLogsAutosaveAndSavesBothCopies) {
    Profile::Data().world = 3;
    engine.NotifyQuit();
    EXPECT_EQ(log.Count("Autosave"), 1);
    EXPECT_EQ(cloudSaves, 1);
    EXPECT_EQ(Saved().world, 3);
}

TEST_F(AutoSaveTest, WithoutACloudSaveOnlyTheFileIsWritten) {
    // An empty callback means there is no cloud copy, and a forced save must still write the file
    // without calling it.
    AutoSave::SetCloudSave({});
    AutoSave::ForceSave();
    EXPECT_EQ(Saves(), 1);
    EXPECT_EQ(cloudSaves, 0);
}

}  // namespace
}  // namespace nf::test
