/*
 * Creates silent buffers and edits them in place: mixing, measuring and scaling the level, fading
 * the ends and cutting a quiet tail. Lengths in seconds go through FramesOf, so they all round
 * alike. Nothing here clamps samples, so mixed sums can pass 1 until NormalizePeak scales them.
 */
#include "sfxgen/Buffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfx {

Buffer Buffer::Frames(int channels, std::size_t frames) {
    Buffer b;
    b.channels = channels;
    b.samples.assign(frames * static_cast<std::size_t>(channels), 0.0f);
    return b;
}

Buffer Buffer::Seconds(int channels, double seconds) { return Frames(channels, FramesOf(seconds)); }

std::size_t FramesOf(double seconds) {
    // Rounds to the nearest frame, 0.1 s being 2205. A negative length has to stop here, as the
    // unsigned result can't hold it.
    return seconds <= 0 ? 0 : static_cast<std::size_t>(std::lround(seconds * kRate));
}

void MixInto(Buffer& target, const Buffer& source, std::size_t atFrame, float gain, float pan, bool wrap) {
    const std::size_t length = target.FrameCount();
    // An empty target would also make the modulo below divide by zero.
    if (length == 0) return;
    // Pan -1 gives angle 0, all left; pan 0 gives pi/4, about 0.707 of the gain on both sides.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
    const float gains[2] = {gain * static_cast<float>(std::cos(angle)), gain * static_cast<float>(std::sin(angle))};
    for (std::size_t i = 0; i < source.FrameCount(); ++i) {
        std::size_t frame = atFrame + i;
        if (frame >= length) {
            if (!wrap) break;
            frame %= length;
        }
        const float x = source.At(i, 0);
        if (target.channels == 1) {
            target.At(frame, 0) += gain * x;
        } else {
            target.At(frame, 0) += gains[0] * x;
            target.At(frame, 1) += gains[1] * x;
        }
    }
}

float Peak(const Buffer& buffer) {
    float peak = 0;
    for (float x : buffer.samples) peak = std::max(peak, std::fabs(x));
    return peak;
}

void ApplyGain(Buffer& buffer, float factor) {
    for (float& x : buffer.samples) x *= factor;
}

void NormalizePeak(Buffer& buffer, float peak) {
    const float current = Peak(buffer);
    // A silent buffer is left alone, which avoids dividing by zero.
    if (current > 0) ApplyGain(buffer, peak / current);
}

void FadeEdges(Buffer& buffer, double inSeconds, double outSeconds) {
    const std::size_t frames = buffer.FrameCount();
    const std::size_t in = std::min(frames, FramesOf(inSeconds));
    const std::size_t out = std::min(frames, FramesOf(outSeconds));
    for (std::size_t i = 0; i < frames; ++i) {
        float g = 1.0f;
        if (i < in) g = static_cast<float>(i) / static_cast<float>(in);
        // With 100 frames and `out` at 10, frame 90 gets 0.9 and frame 99 gets 0. The minimum
        // settles overlapping ramps.
        if (i + out >= frames && out > 0) g = std::min(g, static_cast<float>(frames - 1 - i) / static_cast<float>(out));
        for (int c = 0; c < buffer.channels; ++c) buffer.At(i, c) *= g;
    }
}

void TrimSilence(Buffer& buffer, float floor, double minSeconds) {
    std::size_t end = buffer.FrameCount();
    // Capped at the present length, so trimming never lengthens a buffer.
    const std::size_t keep = std::min(end, FramesOf(minSeconds));
    auto loud = [&](std::size_t frame) {
        for (int c = 0; c < buffer.channels; ++c)
            if (std::fabs(buffer.At(frame, c)) >= floor) return true;
        return false;
    };
    while (end > keep && !loud(end - 1)) --end;
    buffer.samples.resize(end * static_cast<std::size_t>(buffer.channels));
}

}  // namespace sfx
