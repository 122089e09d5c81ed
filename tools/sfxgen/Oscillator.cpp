/*
 * Produces a waveform one sample at a time from a phase that runs from 0 to 1 and wraps. Saw and
 * square have their sudden jumps rounded off, which tames the harsh aliasing a bare step would
 * cause; sine and triangle have no jumps and need none of this.
 */
#include "sfxgen/Oscillator.h"

#include <cmath>
#include <numbers>

#include "sfxgen/Buffer.h"

namespace sfx {
namespace {

// Smooths a unit step that falls at phase 0 over one sample either side.
double Blep(double t, double dt) {
    // Goes from -1 at the step to 0 one sample later; the branch below rises from 0 to +1 just
    // before it.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

float Oscillator::Next(double hz) {
    const double dt = std::fabs(hz) / kRate;
    double y = 0;
    switch (wave_) {
        case Wave::Sine: y = std::sin(2.0 * std::numbers::pi * phase_); break;
        case Wave::Triangle: y = 1.0 - 4.0 * std::fabs(phase_ - 0.5); break;
        // At phase 0 the bare saw is -1 and the correction brings it to 0, the middle of the jump.
        case Wave::Saw: y = 2.0 * phase_ - 1.0 - Blep(phase_, dt); break;
        case Wave::Square: {
            y = phase_ < 0.5 ? 1.0 : -1.0;
            // The square rises at phase 0 and falls at 0.5, so the second correction is shifted by
            // half a cycle and subtracted.
            y += Blep(phase_, dt) - Blep(std::fmod(phase_ + 0.5, 1.0), dt);
            break;
        }
    }
    phase_ += dt;
    // Taking off the whole part keeps the phase in range even if one step spans more than a cycle.
    phase_ -= std::floor(phase_);
    return static_cast<float>(y);
}

}  // namespace sfx
