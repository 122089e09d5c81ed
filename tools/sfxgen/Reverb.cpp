/*
 * Makes reverb and echo tails from a mono signal, one sample per call. The reverb sums damped
 * feedback combs running in parallel, then passes the sum through allpasses in series; the echo is
 * one such comb on its own. Delay lines and filters carry state between calls, so samples must
 * arrive in order and each channel needs its own object.
 */
#include "sfxgen/Reverb.h"

#include "sfxgen/Buffer.h"

namespace sfx {
namespace {

// Mutually prime lengths (frames at 22050 Hz) so the echoes never line up into a pitch.
constexpr int kCombFrames[] = {558, 594, 638, 678, 711, 745, 778, 808};
constexpr int kAllpassFrames[] = {278, 220, 170, 112};
constexpr float kAllpassGain = 0.5f;
constexpr float kInputGain = 0.04f;

}  // namespace

Reverb::Reverb(ReverbSettings settings) : settings_(settings) {
    for (int frames : kCombFrames)
        combs_.push_back(Comb{DelayLine(static_cast<std::size_t>(frames + settings.spread)), 0.0f});
    for (int frames : kAllpassFrames) allpasses_.emplace_back(static_cast<std::size_t>(frames + settings.spread / 2));
}

float Reverb::Process(float x) {
    const float in = x * kInputGain;
    float out = 0;
    for (Comb& comb : combs_) {
        const float delayed = comb.line.Read();
        comb.filtered = delayed * (1 - settings_.damping) + comb.filtered * settings_.damping;
        comb.line.Write(in + comb.filtered * settings_.size);
        out += delayed;
    }
    for (DelayLine& allpass : allpasses_) {
        const float delayed = allpass.Read();
        // Written before out changes, because the line must store this stage's input plus half its
        // delayed output.
        allpass.Write(out + delayed * kAllpassGain);
        out = delayed - out;
    }
    return out;
}

Echo::Echo(double seconds, float feedback, float damping)
    : line_(FramesOf(seconds)), feedback_(feedback), damping_(damping) {}

float Echo::Process(float x) {
    const float delayed = line_.Read();
    // Damping acts inside the loop, so the first repeat comes back unfiltered and later ones grow
    // duller.
    filtered_ = delayed * (1 - damping_) + filtered_ * damping_;
    line_.Write(x + filtered_ * feedback_);
    return delayed;
}

}  // namespace sfx
