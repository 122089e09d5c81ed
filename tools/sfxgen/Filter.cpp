/*
 * Turns a cutoff and a q into normalised coefficients, then filters one sample at a time through
 * two delay values. Setting new coefficients leaves those delays alone, which lets a cutoff sweep
 * without restarting the filter.
 */
#include "sfxgen/Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sfxgen/Buffer.h"

namespace sfx {

void Biquad::Set(FilterKind kind, double hz, double q) {
    // The cutoff must stay below half the sample rate, where the formulas stop making sense, and
    // above zero.
    hz = std::clamp(hz, 10.0, 0.45 * kRate);
    const double w = 2.0 * std::numbers::pi * hz / kRate;
    const double alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
    const double c = std::cos(w);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (kind) {
        case FilterKind::LowPass: b0 = (1 - c) / 2; b1 = 1 - c; b2 = b0; break;
        case FilterKind::HighPass: b0 = (1 + c) / 2; b1 = -(1 + c); b2 = b0; break;
        case FilterKind::BandPass: b0 = alpha; b1 = 0; b2 = -alpha; break;
    }
    // Dividing everything by a0 here spares Process a division for each sample.
    const double a0 = 1 + alpha;
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2 * c / a0;
    a2_ = (1 - alpha) / a0;
}

float Biquad::Process(float x) {  // transposed direct form II
    const double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return static_cast<float>(y);
}

}  // namespace sfx
