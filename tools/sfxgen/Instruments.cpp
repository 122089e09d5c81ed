/*
 * Renders a single note into its own buffer, by one of three routes: drums are built from short
 * tones and noise bursts, the bell is a chime, and the rest run detuned oscillators through a
 * moving low-pass filter. The filtered voices differ only in the settings held in a table. Mix
 * levels are kept apart from rendering, so changing one doesn't alter the note itself.
 */
#include "sfxgen/Instruments.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "sfxgen/Envelope.h"
#include "sfxgen/Filter.h"
#include "sfxgen/Oscillator.h"
#include "sfxgen/Random.h"
#include "sfxgen/Voice.h"

namespace sfx {
namespace {

struct Partial {
    Wave wave;
    double ratio;  // of the note's frequency
    double cents;  // detune, for width and movement
    float gain;
};

// Oscillators through a low-pass whose cutoff jumps up at the onset and settles back.
struct SubtractiveVoice {
    std::vector<Partial> partials;
    Adsr amp;
    // Resting cutoff. The boost is added on top at the onset, so the bass opens at 280 + 1600 =
    // 1880 Hz and is down to about 870 Hz after its cutoffDecay of 0.12 s.
    double cutoffHz;
    double cutoffBoostHz;
    double cutoffDecay;  // seconds for the boost to fade
    double q = 0.8;
    double wobbleHz = 0;  // slow cutoff movement, for pads
    // Greatest pitch swing to either side; 0 turns vibrato off.
    double vibratoCents = 0;
};

Buffer RenderSubtractive(const SubtractiveVoice& voice, double hz, double hold) {
    // The buffer covers the hold and the release, so the result lasts longer than `hold`: a pad
    // held for 2 s gives 3.4 s.
    Buffer out = Buffer::Seconds(1, EnvelopeEnd(voice.amp, hold));
    std::vector<Oscillator> oscillators;
    std::vector<double> partialHz;
    for (std::size_t i = 0; i < voice.partials.size(); ++i) {
        // Staggered starting phases (0, 0.13, 0.26 and so on) keep the partials from all jumping
        // at the same instant at the onset.
        oscillators.emplace_back(voice.partials[i].wave, 0.13 * static_cast<double>(i));
        // 1200 cents make an octave. The pad's saws at -9 and +9 cents turn 440 Hz into about
        // 437.7 and 442.3, and their slow beating gives the movement.
        partialHz.push_back(hz * voice.partials[i].ratio * std::pow(2.0, voice.partials[i].cents / 1200.0));
    }
    Biquad filter;
    for (std::size_t i = 0; i < out.FrameCount(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // New coefficients cost a sine and a cosine, so the cutoff moves only every 32 samples.
        // Sample 0 is included, so the filter is set before it is first used.
        if (i % 32 == 0) {
            double cutoff = voice.cutoffHz + voice.cutoffBoostHz * std::exp(-t / voice.cutoffDecay);
            // Swings the cutoff by up to 35% either way, after the boost is added, so both scale
            // together.
            if (voice.wobbleHz > 0) cutoff *= 1.0 + 0.35 * std::sin(2 * std::numbers::pi * voice.wobbleHz * t);
            filter.Set(FilterKind::LowPass, cutoff, voice.q);
        }
        double vibrato = 1.0;
        if (voice.vibratoCents > 0)  // eases in, as a player would
            vibrato = std::pow(2.0, voice.vibratoCents * std::min(1.0, t / 0.3) * std::sin(2 * std::numbers::pi * 5.5 * t) / 1200.0);
        float sum = 0;
        for (std::size_t p = 0; p < oscillators.size(); ++p)
            sum += voice.partials[p].gain * oscillators[p].Next(partialHz[p] * vibrato);
        // The envelope is applied after the filter, so the fade also covers the filter's own
        // ringing and the note ends in silence.
        out.At(i, 0) = EnvelopeAt(voice.amp, t, hold) * filter.Process(sum);
    }
    return out;
}

// The tables are function statics, whose first initialisation C++ guards, so notes may be rendered
// on several threads at once. The numbers after each Adsr follow the field order of
// SubtractiveVoice: cutoff, boost, boost decay, q, wobble, vibrato. The lead passes a wobble of 0
// just to reach its vibrato of 14 cents.
const SubtractiveVoice& VoiceOf(Instrument instrument) {
    static const SubtractiveVoice pad{{{Wave::Saw, 1, -9, 0.3f}, {Wave::Saw, 1, 0, 0.3f}, {Wave::Saw, 1, 9, 0.3f},
                                       {Wave::Sine, 0.5, 0, 0.3f}},
                                      Adsr{0.6, 0.6, 0.8, 1.4}, 900, 300, 1.0, 0.7, 0.12};
    static const SubtractiveVoice bass{{{Wave::Saw, 1, 0, 0.5f}, {Wave::Sine, 1, 0, 0.6f}, {Wave::Square, 0.5, 0, 0.25f}},
                                       Adsr{0.004, 0.2, 0.7, 0.05}, 280, 1600, 0.12, 1.1};
    static const SubtractiveVoice pluck{{{Wave::Saw, 1, 0, 0.5f}, {Wave::Triangle, 2, 0, 0.3f}},
                                        Adsr{0.002, 0.35, 0.0, 0.05}, 700, 3500, 0.15, 1.0};
    static const SubtractiveVoice lead{{{Wave::Square, 1, -4, 0.35f}, {Wave::Saw, 1, 4, 0.35f}},
                                       Adsr{0.02, 0.25, 0.7, 0.18}, 2200, 1200, 0.3, 0.9, 0, 14};
    static const SubtractiveVoice stab{{{Wave::Saw, 1, -12, 0.3f}, {Wave::Saw, 1, 12, 0.3f}, {Wave::Saw, 2, 0, 0.15f},
                                        {Wave::Square, 0.5, 0, 0.2f}},
                                       Adsr{0.003, 0.18, 0.25, 0.1}, 500, 2800, 0.1, 1.2};
    switch (instrument) {
        case Instrument::Pad: return pad;
        case Instrument::Bass: return bass;
        case Instrument::Pluck: return pluck;
        case Instrument::Stab: return stab;
        // Serves Instrument::Lead. Any new filtered instrument without a case of its own would
        // sound as the lead.
        default: return lead;
    }
}

Buffer RenderDrum(Instrument instrument, double hz, double hold) {
    Buffer b;
    switch (instrument) {
        case Instrument::Kick:
            // The quick drop from 160 to 45 Hz makes the punch; the 6 ms noise burst below adds
            // the beater's tick.
            Add(b, Tone{.fromHz = 160, .toHz = 45, .glide = 0.07, .hold = 0.35, .env = Adsr{0.001, 0.35, 0, 0}});
            Add(b, StruckNoise(FilterKind::LowPass, 3000, 3000, 0, 0.006, 0.4f, SeedOf("kick"), 0.0005));
            break;
        case Instrument::Snare:
            Add(b, StruckNoise(FilterKind::BandPass, 2200, 1500, 0, 0.18, 1.1f, SeedOf("snare"), 0.001));
            Add(b, Struck(Wave::Triangle, 200, 160, 0, 0.08, 0.5f, 0.001));
            break;
        case Instrument::Hat: {
            // Picks one of two lengths instead of following the hold: 0.2 s exactly still counts
            // as closed and rings for 0.045 s.
            const double ring = hold > 0.2 ? 0.18 : 0.045;  // held hits ring open
            Add(b, StruckNoise(FilterKind::HighPass, 7500, 7500, 0, ring, 0.7f, SeedOf("hat"), 0.0005));
            break;
        }
        default:  // tom
            // Starts a fifth above the asked pitch and settles on it within 0.05 s: a 98 Hz tom
            // begins at 147 Hz.
            Add(b, Tone{.fromHz = hz * 1.5, .toHz = hz, .glide = 0.05, .hold = 0.3, .env = Adsr{0.001, 0.3, 0, 0}});
            break;
    }
    return b;
}

Buffer RenderBell(double hz, double hold) {
    Buffer b;
    // Short notes still ring for 1.2 s, so quick arpeggios overlap; only longer holds lengthen the
    // bell.
    AddChime(b, hz, 0, std::max(1.2, hold), 1.0f);
    return b;
}

}  // namespace

Buffer RenderNote(Instrument instrument, double hz, double holdSeconds) {
    switch (instrument) {
        case Instrument::Kick:
        case Instrument::Snare:
        case Instrument::Hat:
        case Instrument::Tom: return RenderDrum(instrument, hz, holdSeconds);
        case Instrument::Bell: return RenderBell(hz, holdSeconds);
        default: return RenderSubtractive(VoiceOf(instrument), hz, holdSeconds);
    }
}

// The values are gain, reverb and echo in that order. The low and percussive voices and the pad
// send nothing to the echo, whose repeats would blur the beat and the chords.
InstrumentMix MixOf(Instrument instrument) {
    switch (instrument) {
        case Instrument::Pad: return {0.35f, 0.6f, 0.0f};
        case Instrument::Bass: return {0.55f, 0.05f, 0.0f};
        case Instrument::Pluck: return {0.25f, 0.3f, 0.45f};
        case Instrument::Lead: return {0.3f, 0.35f, 0.3f};
        case Instrument::Bell: return {0.25f, 0.5f, 0.4f};
        case Instrument::Stab: return {0.3f, 0.3f, 0.2f};
        case Instrument::Kick: return {0.8f, 0.05f, 0.0f};
        case Instrument::Snare: return {0.35f, 0.3f, 0.0f};
        case Instrument::Hat: return {0.18f, 0.1f, 0.0f};
        case Instrument::Tom: return {0.5f, 0.3f, 0.0f};
    }
    // Reached only by a value outside the enum. Leaving out a default lets compilers warn when a
    // new instrument has no case.
    return {0.3f, 0.2f, 0.0f};
}

}  // namespace sfx
