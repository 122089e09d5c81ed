/*
 * Builds sound effects by summing enveloped tones and filtered noise into a mono buffer, then
 * finishing the mix. The helpers for strikes, chimes, thumps and whooshes only fill in Tone or
 * Hiss settings; the two Add functions do the synthesis, growing the buffer first and adding onto
 * what is there, so layers may overlap. Finished belongs after the last layer, since it trims,
 * fades and normalizes the whole mix.
 */
#include "sfxgen/Voice.h"

#include <cmath>
#include <numbers>

#include "sfxgen/Random.h"
#include "sfxgen/Reverb.h"

namespace sfx {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Makes room for a sound that ends `seconds` into the buffer.
void GrowTo(Buffer& mono, double seconds) {
    const std::size_t frames = FramesOf(seconds) + 1;
    if (mono.FrameCount() < frames) mono.samples.resize(frames, 0.0f);
}

// Equal times give equal pitch ratios: from 400 to 100 Hz, the halfway point is 200 Hz, not 250.
// Both frequencies must be above zero, as their ratio is raised to a power. A length of zero
// returns the target and avoids the division.
double GlideHz(double from, double to, double t, double length) {
    if (length <= 0 || t >= length) return to;
    return from * std::pow(to / from, t / length);
}

}  // namespace

void Add(Buffer& mono, const Tone& tone) {
    const double end = EnvelopeEnd(tone.env, tone.hold);
    GrowTo(mono, tone.start + end);
    const double glide = tone.glide > 0 ? tone.glide : end;
    const std::size_t first = FramesOf(tone.start);
    const std::size_t count = FramesOf(end);
    Oscillator osc(tone.wave);
    Biquad lowPass(FilterKind::LowPass, tone.lowPassHz, 0.7);
    double carrier = 0, modulator = 0;
    for (std::size_t i = 0; i < count && first + i < mono.FrameCount(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float level = EnvelopeAt(tone.env, t, tone.hold);
        double hz = GlideHz(tone.fromHz, tone.toHz, t, glide);
        if (tone.vibratoCents > 0) hz *= std::pow(2.0, tone.vibratoCents / 1200.0 * std::sin(kTwoPi * tone.vibratoHz * t));
        float y;
        // FM ignores the wave setting. Both phases count cycles and advance by the current frame's
        // frequency, so glides and vibrato bend the pitch without jumps. The envelope level also
        // scales the modulation, so the tone grows purer as it fades.
        if (tone.fmRatio > 0) {
            y = static_cast<float>(std::sin(kTwoPi * carrier + tone.fmIndex * level * std::sin(kTwoPi * modulator)));
            carrier += hz / kRate;
            modulator += hz * tone.fmRatio / kRate;
            carrier -= std::floor(carrier);
            modulator -= std::floor(modulator);
        } else {
            y = osc.Next(hz);
        }
        if (tone.lowPassHz > 0) y = lowPass.Process(y);
        mono.At(first + i, 0) += tone.gain * level * y;
    }
}

void Add(Buffer& mono, const Hiss& hiss) {
    const double end = EnvelopeEnd(hiss.env, hiss.hold);
    GrowTo(mono, hiss.start + end);
    const std::size_t first = FramesOf(hiss.start);
    const std::size_t count = FramesOf(end);
    Random random(hiss.seed);
    Biquad filter;
    for (std::size_t i = 0; i < count && first + i < mono.FrameCount(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Recomputes the filter every 16 frames rather than for each sample; frame 0 is included,
        // so the cutoff is set before the first sample.
        if (i % 16 == 0) filter.Set(hiss.filter, GlideHz(hiss.fromHz, hiss.toHz, t, end), hiss.q);
        const float y = filter.Process(random.Signed());
        mono.At(first + i, 0) += hiss.gain * EnvelopeAt(hiss.env, t, hiss.hold) * y;
    }
}

Tone Struck(Wave wave, double fromHz, double toHz, double start, double decay, float gain, double attack) {
    // Hold and glide both span attack plus decay, so the pitch arrives just as the sound dies:
    // 0.002 + 0.3 gives 0.302 s.
    return Tone{.wave = wave, .fromHz = fromHz, .toHz = toHz, .glide = attack + decay, .start = start,
                .hold = attack + decay, .env = Adsr{attack, decay, 0.0, 0.0}, .gain = gain};
}

Hiss StruckNoise(FilterKind filter, double fromHz, double toHz, double start, double decay, float gain,
                 std::uint64_t seed, double attack) {
    return Hiss{.start = start, .hold = attack + decay, .env = Adsr{attack, decay, 0.0, 0.0}, .gain = gain,
                .filter = filter, .fromHz = fromHz, .toHz = toHz, .q = 0.9, .seed = seed};
}

void AddChime(Buffer& mono, double hz, double start, double length, float gain) {
    const Adsr ring{0.002, length, 0.0, 0.0};
    Add(mono, Tone{.fromHz = hz, .toHz = hz, .start = start, .hold = length, .env = ring, .gain = gain,
                   .fmRatio = 3.5, .fmIndex = 1.2});
    const Adsr shimmer{0.001, length * 0.45, 0.0, 0.0};
    Add(mono, Tone{.fromHz = hz * 2.0, .toHz = hz * 2.0, .start = start, .hold = length * 0.45, .env = shimmer,
                   .gain = gain * 0.3f, .fmRatio = 1.41, .fmIndex = 0.8});
}

void AddThump(Buffer& mono, double fromHz, double toHz, double start, double length, float gain) {
    const Adsr body{0.002, length, 0.0, 0.0};
    // The drop takes the first 35% of the length: over 0.4 s the pitch reaches toHz after 0.14 s
    // and stays there.
    Add(mono, Tone{.fromHz = fromHz, .toHz = toHz, .glide = length * 0.35, .start = start, .hold = length,
                   .env = body, .gain = gain});
}

void AddWhoosh(Buffer& mono, double fromHz, double toHz, double start, double length, float gain, std::uint64_t seed) {
    const Adsr swell{length * 0.55, length * 0.45, 0.0, 0.0};
    Add(mono, Hiss{.start = start, .hold = length, .env = swell, .gain = gain, .filter = FilterKind::BandPass,
                   .fromHz = fromHz, .toHz = toHz, .q = 1.6, .seed = seed});
}

Buffer Finished(Buffer mono, Finish finish) {
    if (finish.room > 0) {
        // The added 0.6 s of silence gives the reverb time to ring out past the dry sound.
        mono.samples.resize(mono.samples.size() + FramesOf(0.6), 0.0f);
        Reverb reverb(ReverbSettings{finish.roomSize, 0.35f, 0});
        for (float& x : mono.samples) x = x * (1 - finish.room) + reverb.Process(x) * finish.room * 3.0f;
    }
    DcBlocker dc;
    for (float& x : mono.samples) x = dc.Process(x);
    // Follows the DC removal, as a constant offset could hold a silent end above the threshold.
    // That threshold scales with the peak: 0.001 for a peak of 0.5.
    TrimSilence(mono, Peak(mono) * 0.002f, 0.05);
    const std::size_t longest = FramesOf(finish.maxSeconds);
    const bool cut = mono.FrameCount() > longest;
    if (cut) mono.samples.resize(longest);
    // A cut sound may still be loud at its new end, so it fades over 0.15 s instead of 0.012 s.
    // Fading precedes normalizing, so the peak is measured on what remains.
    FadeEdges(mono, 0.001, cut ? 0.15 : 0.012);
    NormalizePeak(mono, finish.peak);
    return mono;
}

}  // namespace sfx
