/*
 * Computes a note's loudness at any moment directly from the time, keeping no state, so samples
 * can be asked for in any order. The held stages give the level up to `hold`, and the release then
 * scales whatever level was reached there, so a note let go during its attack fades from that
 * point without a jump.
 */
#include "sfxgen/Envelope.h"

#include <algorithm>
#include <cmath>

namespace sfx {
namespace {

// 1 at x = 0 down to 0 at x = 1, exponentially shaped.
double Fall(double x) {
    constexpr double k = 4.0;
    // Subtracting exp(-4), about 0.018, and rescaling makes the curve end at exactly 0 instead of
    // slightly above it.
    static const double floor = std::exp(-k);
    x = std::clamp(x, 0.0, 1.0);
    return (std::exp(-k * x) - floor) / (1.0 - floor);
}

double HeldLevel(const Adsr& env, double t) {
    // With a zero attack this test fails for every t the caller passes, as negative times return
    // earlier, so nothing is divided by zero.
    if (t < env.attack) return t / env.attack;
    if (env.decay <= 0) return env.sustain;
    return env.sustain + (1.0 - env.sustain) * Fall((t - env.attack) / env.decay);
}

}  // namespace

float EnvelopeAt(const Adsr& env, double t, double hold) {
    if (t < 0) return 0.0f;
    if (t < hold) return static_cast<float>(HeldLevel(env, t));
    if (env.release <= 0) return 0.0f;
    return static_cast<float>(HeldLevel(env, hold) * Fall((t - hold) / env.release));
}

double EnvelopeEnd(const Adsr& env, double hold) { return hold + std::max(0.0, env.release); }

}  // namespace sfx
