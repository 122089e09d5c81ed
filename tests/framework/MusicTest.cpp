// Music: deferred start, one track at a time, no restart of the track already on.
#include "AudioFixture.h"
#include "framework/GameRoot.h"
#include "framework/Rx.h"
#include "framework/SoundSettings.h"

namespace nf::test {
namespace {

// Checks that music requested before start-up waits for the host, that one track plays at a time
// and that volume follows the settings. Tests call Music::Play before or after StartHost and
// inspect the module's single audio source.
class MusicTest : public AudioTest {
protected:
    MusicTest() {
        AddSound("Music\\splash", 0.5);
        AddSound("Music\\level1", 0.5);
        AddSound("Music\\win", 0.5);
    }
    // Gives the full clip name, such as Music\splash, although Play and the log use the short one;
    // it is empty without a source or clip, or once playback has ended.
    std::string PlayingTrack() const {
        engine::AudioSource* source = Music::Source();
        return source && source->clip && source->IsPlaying() ? source->clip->Name() : "";
    }
};

TEST_F(MusicTest, ModuleOwnsASourceWithItsVolumeSettingUnderTheRoot) {
    StartHost();
    ASSERT_TRUE(Game::Root()->IsActivated("Music"));
    engine::AudioSource* source = Music::Source();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->gameObject().name(), "Music");
    EXPECT_EQ(source->gameObject().parent(), &Game::Root()->gameObject());
    EXPECT_NE(source->GetComponent<MusicSettings>(), nullptr);
    EXPECT_EQ(PlayingTrack(), "");
}

TEST_F(MusicTest, OnlyTheLastEarlyRequestStartsAndItLoops) {
    Music::Play("level1", true);
    Music::Play("splash", false);
    EXPECT_EQ(Music::StartMusic(), "splash");
    StartHost();
    EXPECT_EQ(PlayingTrack(), "Music\\splash");
    // The early request loops although it was made with false.
    EXPECT_TRUE(Music::Source()->loop);
    EXPECT_EQ(log.StartingWith("Playing: "), (std::vector<std::string>{"Playing: splash"}));
    Frames(60);  // longer than the clip
    EXPECT_EQ(PlayingTrack(), "Music\\splash");
}

TEST_F(MusicTest, TheTrackAlreadyOnIsNotRestarted) {
    StartHost();
    Music::Play("splash", false);
    // 18 frames are 0.3 s, so both waits add up to 0.6 s. A restart at 0.3 s would last until 0.8
    // s.
    Frames(18);  // 0.3 s of the 0.5 s track
    Music::Play("splash", false);
    Frames(18);  // a restart would still be playing now
    EXPECT_EQ(PlayingTrack(), "");
    EXPECT_EQ(log.Count("Playing: splash"), 1);
}

TEST_F(MusicTest, AnotherTrackReplacesTheCurrentOne) {
    StartHost();
    Music::Play("splash", true);
    Music::Play("win", false);
    EXPECT_EQ(PlayingTrack(), "Music\\win");
    EXPECT_FALSE(Music::Source()->loop);
    EXPECT_EQ(log.StartingWith("Playing: "), (std::vector<std::string>{"Playing: splash", "Playing: win"}));
    Music::Stop();
    EXPECT_EQ(PlayingTrack(), "");
}

TEST_F(MusicTest, SourceVolumeFollowsSettingsFromTheFirstFrameOn) {
    StartHost();
    SetProfileVolumes(AudioVolumes{0.3f, 0.6f});
    Rx::Publish(MessageId::UpdateSettings);
    // Before the first frame the message leaves the volume at 1; afterwards the second value, 0.6,
    // is applied.
    EXPECT_FLOAT_EQ(Music::Source()->volume, 1.0f);
    Frames(1);
    Rx::Publish(MessageId::UpdateSettings);
    EXPECT_FLOAT_EQ(Music::Source()->volume, 0.6f);
}

}  // namespace
}  // namespace nf::test
