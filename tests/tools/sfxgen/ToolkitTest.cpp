// The synthesis toolkit's own promises: pitch, filter response, smooth envelopes, loops that
// keep their tails, and WAV samples that clamp instead of wrapping.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "WavFile.h"
#include "sfxgen/Envelope.h"
#include "sfxgen/Filter.h"
#include "sfxgen/Oscillator.h"
#include "sfxgen/Sequencer.h"
#include "sfxgen/Wav.h"

namespace {

using namespace sfx;

// Counts upward zero crossings over kRate samples, which is one second, so the count should equal
// the frequency. The tolerance of 1 covers a crossing that falls on either end of the second.
TEST(Oscillator, EveryWaveRepeatsAtTheAskedFrequency) {
    for (Wave wave : {Wave::Sine, Wave::Triangle, Wave::Saw, Wave::Square}) {
        for (double hz : {55.0, 440.0, 3000.0}) {
            Oscillator osc(wave, 0.3);
            int rising = 0;
            float previous = osc.Next(hz);
            for (int i = 1; i < kRate; ++i) {
                const float x = osc.Next(hz);
                if (previous < 0 && x >= 0) ++rising;
                previous = x;
            }
            EXPECT_NEAR(rising, hz, 1) << "wave " << static_cast<int>(wave) << " at " << hz << " Hz";
        }
    }
}

// Measures gain as the root of output energy over input energy for a sine. Both sums cover the
// same samples, so the sample count cancels out.
double GainAt(FilterKind kind, double cutoff, double probeHz) {
    Biquad filter(kind, cutoff, 0.7071);
    double in = 0, out = 0;
    for (int i = 0; i < kRate; ++i) {
        const float x = static_cast<float>(std::sin(2 * std::numbers::pi * probeHz * i / kRate));
        const float y = filter.Process(x);
        if (i > kRate / 4) {  // past the settling
            in += x * x;
            out += y * y;
        }
    }
    return std::sqrt(out / in);
}

TEST(Biquad, PassesAndStopsTheRightBands) {
    struct Case {
        FilterKind kind;
        double probeHz;
        double minGain, maxGain;
    };
    // The loop sets each filter to 1000 Hz, so the probes lie well below, at and well above that
    // frequency. At its own cutoff the low-pass should give about 0.707, hence the window from
    // 0.65 to 0.76.
    const Case cases[] = {
        {FilterKind::LowPass, 100, 0.95, 1.05},  {FilterKind::LowPass, 1000, 0.65, 0.76},
        {FilterKind::LowPass, 8000, 0.0, 0.03},  {FilterKind::HighPass, 100, 0.0, 0.02},
        {FilterKind::HighPass, 8000, 0.95, 1.05}, {FilterKind::BandPass, 1000, 0.95, 1.05},
        {FilterKind::BandPass, 100, 0.0, 0.15},  {FilterKind::BandPass, 8000, 0.0, 0.15},
    };
    for (const Case& c : cases) {
        const double gain = GainAt(c.kind, 1000, c.probeHz);
        EXPECT_GE(gain, c.minGain) << static_cast<int>(c.kind) << " at " << c.probeHz;
        EXPECT_LE(gain, c.maxGain) << static_cast<int>(c.kind) << " at " << c.probeHz;
    }
}

TEST(Envelope, RisesToFullFallsWithoutStepsAndEndsSilent) {
    struct Case {
        Adsr env;
        double hold;
    };
    // Each row is attack, decay, sustain and release, followed by the time the note is held.
    const Case cases[] = {
        {{0.01, 0.1, 0.5, 0.2}, 0.3},  // held past the decay
        {{0.01, 0.3, 0.5, 0.2}, 0.1},  // released mid-decay
        {{0.05, 0.1, 0.0, 0.0}, 0.15}, // struck, no release
        {{0.2, 0.1, 1.0, 0.5}, 0.1},   // released mid-attack
    };
    constexpr double dt = 1.0 / kRate;
    for (const Case& c : cases) {
        const double end = EnvelopeEnd(c.env, c.hold);
        float peak = 0, previous = 0, biggestStep = 0;
        // Runs a little past the end so that a sudden drop to silence there would count as a step
        // too.
        for (double t = 0; t <= end + 0.01; t += dt) {
            const float level = EnvelopeAt(c.env, t, c.hold);
            peak = std::max(peak, level);
            // A straight attack climbs dt / attack per sample, and the limit below is four times
            // that. Since previous starts at 0, a jump on the very first sample is measured as
            // well.
            biggestStep = std::max(biggestStep, std::fabs(level - previous));
            previous = level;
        }
        // The steepest honest slope is the attack's; anything far beyond it is a step.
        EXPECT_LE(biggestStep, 4 * dt / c.env.attack) << "hold " << c.hold;
        EXPECT_EQ(EnvelopeAt(c.env, end + 0.001, c.hold), 0.0f);
        // A note released during its attack never reaches full level. The last case lets go at 0.1
        // s of a 0.2 s attack, so its peak is not checked.
        if (c.hold >= c.env.attack) {
            EXPECT_NEAR(peak, 1.0f, 0.01f);
        }
    }
}

// A note held across the end of a loop must be heard at its start, and the seam must be smooth.
TEST(Sequencer, NotesRunningPastTheEndRingOnAtTheStart) {
    Song song{.bpm = 120, .bars = 2, .reverb = 0.3f, .echo = 0.3f};
    // Starts at beat 6 of 8 and lasts 4 beats, so its last 2 beats have to sound at the start of
    // the loop.
    song.notes.push_back({6.0, 4.0, 57, 1.0f, Instrument::Pad, 0.0f});
    const Buffer loop = RenderSong(song);
    ASSERT_EQ(loop.FrameCount(), LoopFrames(song));
    ASSERT_EQ(loop.FrameCount(), static_cast<std::size_t>(4 * kRate));  // 8 beats at 120 bpm
    double startEnergy = 0;
    // A quarter of the loop is 2 beats, just the stretch the note runs over into. The song has no
    // other note, so energy found here comes from that tail.
    for (std::size_t i = 0; i < loop.FrameCount() / 4; ++i) startEnergy += loop.At(i, 0) * loop.At(i, 0);
    EXPECT_GT(std::sqrt(startEnergy / (loop.FrameCount() / 4.0)), 0.05) << "the tail was dropped";
    const std::size_t last = loop.FrameCount() - 1;
    for (int c = 0; c < loop.channels; ++c) {
        // Adds the step just before the seam to the step just after it. The small constant in the
        // check keeps the limit above zero where the signal is almost flat.
        const float neighbourStep = std::fabs(loop.At(last, c) - loop.At(last - 1, c)) + std::fabs(loop.At(1, c) - loop.At(0, c));
        EXPECT_LE(std::fabs(loop.At(0, c) - loop.At(last, c)), 2 * neighbourStep + 1e-4f) << "channel " << c;
    }
}

// Encodes with the toolkit and decodes with the separate test reader, so one mistake made in both
// directions cannot cancel out.
TEST(Wav, SamplesRoundAndClampAtFullScale) {
    Buffer buffer;
    buffer.channels = 2;
    // The expected values fit a scale of 32767: 0.5 gives 16383.5 and rounds to 16384, and 0.25
    // gives 8191.75 and rounds to 8192. 3.0 and -3.0 stop at 32767 and -32767. Eight samples in
    // two channels make four frames.
    buffer.samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 3.0f, -3.0f, 0.25f};
    const sfxtest::WavFile wav = sfxtest::ParseWav(EncodeWav(buffer));
    ASSERT_EQ(wav.problem, "");
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.Frames(), 4u);
    EXPECT_EQ(wav.samples, (std::vector<std::int16_t>{0, 16384, -16384, 32767, -32767, 32767, -32767, 8192}));
}

}  // namespace
