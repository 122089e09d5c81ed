// Effects: the module's start-up, the per-effect throttle and the player's volume.
#include "AudioFixture.h"
#include "framework/GameRoot.h"
#include "framework/Rx.h"
#include "framework/SoundSettings.h"

namespace nf::test {
namespace {

class SoundTest : public AudioTest {
protected:
    // Registers the three effects under the prefix that the played clip names carry. A name left
    // out here, such as "nope", counts as missing.
    SoundTest() {
        for (const char* effect : {"buy", "click", "merge"}) AddSound(std::string("Sounds\\") + effect);
    }
    // Advances game time by `seconds` in frames of at most 1/60 s.
    void Wait(double seconds) {
        // Repeated subtraction leaves rounding residue, so anything up to 1e-9 counts as done;
        // otherwise a meaningless extra frame could run. Wait(0.0) runs no frame at all, which is
        // how a repeat lands in the same frame as the play before it.
        while (seconds > 1e-9) {
            const double step = std::min(seconds, kFrame);
            engine.Step(step);
            seconds -= step;
        }
    }
};

// The source does not exist until the host starts, so callers can see null before that. The log
// count of one guards against the module being initialised twice.
TEST_F(SoundTest, ModuleOwnsASourceWithItsVolumeSettingUnderTheRoot) {
    EXPECT_EQ(Sound::Source(), nullptr);
    StartHost();
    ASSERT_TRUE(Game::Root()->IsActivated("Sound"));
    engine::AudioSource* source = Sound::Source();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->gameObject().name(), "Sound");
    EXPECT_EQ(source->gameObject().parent(), &Game::Root()->gameObject());
    EXPECT_NE(source->GetComponent<SoundSettings>(), nullptr);
    EXPECT_EQ(log.Count("=== Activated Lumora.Sound with Initialize method"), 1);
}

// The early play must leave no mark on the throttle. If it were remembered as the last "buy", the
// play right after start-up could be swallowed as a repeat.
TEST_F(SoundTest, EffectsBeforeTheModuleStartedAreDroppedWithoutThrottling) {
    Sound::Play("buy");
    StartHost();
    EXPECT_TRUE(oneShots.empty());
    Sound::Play("buy");
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"Sounds\\buy"}));
}

struct ThrottleCase {
    const char* name;
    // Seconds to wait before each repeat. The first play comes before them, so two gaps mean three
    // plays.
    std::vector<double> gapsBetweenPlays;
    // How many plays reach the one-shot, with the unconditional first one included; it is
    // therefore at least 1.
    std::size_t heard;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const ThrottleCase& c, std::ostream* os) { *os << c.name; }

class ThrottleTest : public SoundTest, public ::testing::WithParamInterface<ThrottleCase> {};

TEST_P(ThrottleTest, RepeatsOfOneEffectCloserThanATenthAreDropped) {
    StartHost();
    Frames(1);
    Sound::Play("buy");
    // Each gap runs from the previous attempt, heard or not, so the times add up: gaps 0.05 and
    // 0.06 put the last attempt 0.11 s after the first.
    for (double gap : GetParam().gapsBetweenPlays) {
        Wait(gap);
        Sound::Play("buy");
    }
    EXPECT_EQ(oneShots.size(), GetParam().heard);
}

// The throttle measures from the last play that was heard. In SteadyStream the attempts fall at 0,
// 0.06, 0.12, 0.18 and 0.24 s; those at 0.06 and 0.18 come only 0.06 s after a heard one and are
// dropped, which leaves three.
INSTANTIATE_TEST_SUITE_P(
    Gaps, ThrottleTest,
    ::testing::Values(ThrottleCase{"SameFrame", {0.0}, 1}, ThrottleCase{"HalfATenth", {0.05}, 1},
                      ThrottleCase{"OneAndAHalfTenths", {0.15}, 2},
                      // A dropped repeat does not restart the wait: 0.11 s after the first it sounds.
                      ThrottleCase{"DroppedRepeatDoesNotExtend", {0.05, 0.06}, 2},
                      ThrottleCase{"SteadyStream", {0.06, 0.06, 0.06, 0.06}, 3}),
    [](const ::testing::TestParamInfo<ThrottleCase>& param) { return std::string(param.param.name); });

// The throttle is kept per effect name. The second "buy" is dropped although "click" sounded in
// between, while "click" and "merge" are not held back by it.
TEST_F(SoundTest, DifferentEffectsMayStartInOneFrame) {
    StartHost();
    Sound::Play("buy");
    Sound::Play("click");
    Sound::Play("buy");
    Sound::Play("merge");
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"Sounds\\buy", "Sounds\\click", "Sounds\\merge"}));
}

TEST_F(SoundTest, MissingEffectIsReportedOnceAndPlaysNothing) {
    StartHost();
    Sound::Play("nope");
    // Longer than the tenth of a second of the throttle, so the throttle cannot be what keeps the
    // second attempt out of the log.
    Wait(0.2);
    Sound::Play("nope");
    EXPECT_TRUE(oneShots.empty());
    EXPECT_EQ(log.Count("Can't load sound: Sounds\\nope"), 1);
}

struct VolumeCase {
    const char* name;
    // Without a value there is no profile volume to apply, and a one-shot is expected at full
    // volume.
    std::optional<AudioVolumes> profile;
    float multiply;
    float expected;
};
void PrintTo(const VolumeCase& c, std::ostream* os) { *os << c.name; }

class OneShotVolumeTest : public SoundTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(OneShotVolumeTest, OneShotsUseTheProfileVolumeTimesTheMultiplier) {
    StartHost();
    SetProfileVolumes(GetParam().profile);
    Sound::Play("click", GetParam().multiply);
    // Stops the test here if nothing sounded, since the next line indexes the first entry.
    ASSERT_EQ(oneShots.size(), 1u);
    EXPECT_FLOAT_EQ(oneShots[0].volume, GetParam().expected);
}

// Only the first volume of the pair counts for effects: QuarterHalved expects 0.25 x 0.5 = 0.125,
// and the 0.9 beside it plays no part.
INSTANTIATE_TEST_SUITE_P(
    Settings, OneShotVolumeTest,
    ::testing::Values(VolumeCase{"NoProfile", std::nullopt, 1, 1}, VolumeCase{"Muted", AudioVolumes{0, 1}, 1, 0},
                      VolumeCase{"Quarter", AudioVolumes{0.25f, 1}, 1, 0.25f},
                      VolumeCase{"QuarterHalved", AudioVolumes{0.25f, 0.9f}, 0.5f, 0.125f}),
    [](const ::testing::TestParamInfo<VolumeCase>& param) { return std::string(param.param.name); });

// The source reacts to the settings message only once a frame has run. Setting the profile volume
// does nothing by itself; each change here is followed by a publish before the source is checked.
TEST_F(SoundTest, SourceVolumeFollowsSettingsFromTheFirstFrameOn) {
    StartHost();
    SetProfileVolumes(AudioVolumes{0.3f, 0.7f});
    Rx::Publish(MessageId::UpdateSettings);  // as the profile does while loading: too early
    EXPECT_FLOAT_EQ(Sound::Source()->volume, 1.0f);

    Frames(1);
    Rx::Publish(MessageId::UpdateSettings);
    EXPECT_FLOAT_EQ(Sound::Source()->volume, 0.3f);
    SetProfileVolumes(AudioVolumes{0, 0.7f});
    Rx::Publish(MessageId::UpdateSettings);
    EXPECT_FLOAT_EQ(Sound::Source()->volume, 0.0f);
}

TEST_F(SoundTest, OneShotsLeaveWhatTheSourcePlaysAlone) {
    StartHost();
    engine::AudioSource* source = Sound::Source();
    auto hum = GameAssets::LoadSound("merge", Sound::kPrefix);
    // The clip is set on the source directly, so a one-shot that swapped the clip or stopped
    // playback would show up in the checks below.
    source->clip = hum;
    source->loop = true;
    source->Play();
    Sound::SetOneShot({});  // the engine's own one-shot
    Sound::Play("click");
    EXPECT_EQ(source->clip, hum);
    EXPECT_TRUE(source->IsPlaying());
}

}  // namespace
}  // namespace nf::test
