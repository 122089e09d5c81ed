#pragma once
// The building blocks of the effects: pitched tones and filtered noise laid into a mono buffer
// that grows to fit them, and the finishing touches every effect gets.
#include <cstdint>

#include "sfxgen/Buffer.h"
#include "sfxgen/Envelope.h"
#include "sfxgen/Filter.h"
#include "sfxgen/Oscillator.h"

namespace sfx {

struct Tone {
    Wave wave = Wave::Sine;
    double fromHz = 440;
    double toHz = 440;
    double glide = 0;   // seconds of the exponential glide from fromHz to toHz; 0: the whole note
    double start = 0;   // seconds into the effect
    double hold = 0.1;  // seconds before the release
    Adsr env{};
    float gain = 1;
    double vibratoHz = 0;
    double vibratoCents = 0;
    double fmRatio = 0;  // sine only: a modulator whose depth follows the envelope (bells, glass)
    double fmIndex = 0;
    double lowPassHz = 0;  // tames bright waves; 0 leaves them as they are
};

struct Hiss {
    double start = 0;
    double hold = 0.1;
    Adsr env{};
    float gain = 1;
    FilterKind filter = FilterKind::LowPass;
    double fromHz = 8000;  // the cutoff sweeps exponentially over the sound
    double toHz = 8000;
    double q = 0.7;
    std::uint64_t seed = 1;
};

void Add(Buffer& mono, const Tone& tone);
// A struck sound: up in `attack`, then down to silence over `decay`.
Tone Struck(Wave wave, double fromHz, double toHz, double start, double decay, float gain, double attack = 0.002);
Hiss StruckNoise(FilterKind filter, double fromHz, double toHz, double start, double decay, float gain,
                 std::uint64_t seed, double attack = 0.002);

void Add(Buffer& mono, const Hiss& hiss);

// A struck bell: two FM partials that ring down over `length` seconds.
void AddChime(Buffer& mono, double hz, double start, double length, float gain);
// A low body hit whose pitch drops quickly, as in a kick or an explosion's core.
void AddThump(Buffer& mono, double fromHz, double toHz, double start, double length, float gain);
// Air rushing past: band-passed noise whose centre sweeps, swelling in and out.
void AddWhoosh(Buffer& mono, double fromHz, double toHz, double start, double length, float gain, std::uint64_t seed);

struct Finish {
    float peak = 0.8f;     // peak level after normalising
    float room = 0.0f;     // reverb share, 0 for dry
    float roomSize = 0.75f;
    double maxSeconds = 1.5;  // longer tails fade out here
};
// Adds the room, removes DC, trims the silent end, softens the edges and normalises.
Buffer Finished(Buffer mono, Finish finish);

}  // namespace sfx
