/*
 * Turns the bytes of a RIFF/WAVE file into header values and 16-bit samples, and reports a
 * malformed file as text instead of throwing. ReadBytes loads the file, ParseWav walks its chunks
 * with the help of Little, and the result goes back as a WavFile. Samples are filled only after
 * the last check has passed, while the header fields may already be set when a later check fails.
 * Callers therefore look at problem first.
 */
#pragma once
// A strict reader of the WAV files the generator writes, independent of its writer.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace sfxtest {

struct WavFile {
    std::string problem;  // empty when the file parsed
    int format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    // Interleaved by frame: in stereo, both samples of frame 0 come first, then both of frame 1.
    std::vector<std::int16_t> samples;

    std::size_t Frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double Seconds() const { return rate > 0 ? static_cast<double>(Frames()) / rate : 0; }
    // Does no range check. Frame 3, channel 1 of a stereo file is samples[7].
    std::int16_t At(std::size_t frame, int channel) const {
        return samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
    }
};

// Reads a little-endian number of up to 4 bytes, starting from its last byte. The bytes 22 56 in
// hex give 0x5622, which is 22050. The caller makes sure the bytes exist.
inline std::uint32_t Little(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

inline WavFile ParseWav(const std::vector<std::uint8_t>& b) {
    WavFile wav;
    auto fail = [&wav](const char* why) {
        wav.problem = why;
        return wav;
    };
    auto text = [&](std::size_t at) { return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + 4)); };
    // The length test must come first, because text reads four bytes without checking.
    if (b.size() < 12 || text(0) != "RIFF" || text(8) != "WAVE") return fail("not RIFF/WAVE");
    // The RIFF size leaves out the first 8 bytes, so a 144-byte file must say 136.
    if (Little(b, 4, 4) + 8 != b.size()) return fail("RIFF size disagrees with the file size");
    bool sawFormat = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id = text(at);
        const std::size_t size = Little(b, at + 4, 4);
        const std::size_t body = at + 8;
        if (body + size > b.size()) return fail("a chunk runs past the end");
        // A shorter format chunk is skipped like an unknown one, so the data chunk after it is
        // then refused.
        if (id == "fmt " && size >= 16) {
            wav.format = static_cast<int>(Little(b, body, 2));
            wav.channels = static_cast<int>(Little(b, body + 2, 2));
            wav.rate = static_cast<int>(Little(b, body + 4, 4));
            wav.bits = static_cast<int>(Little(b, body + 14, 2));
            const std::uint32_t blockAlign = Little(b, body + 12, 2);
            // 16-bit stereo needs 2 * 16 / 8 = 4 bytes a frame, and so 88200 bytes a second at
            // 22050 Hz.
            if (blockAlign != static_cast<std::uint32_t>(wav.channels * wav.bits / 8)) return fail("bad block align");
            if (Little(b, body + 8, 4) != static_cast<std::uint32_t>(wav.rate) * blockAlign) return fail("bad byte rate");
            sawFormat = true;
        } else if (id == "data") {
            if (!sawFormat || wav.bits != 16) return fail("data before a 16-bit format");
            if (size % static_cast<std::size_t>(2 * wav.channels) != 0) return fail("partial frame");
            wav.samples.resize(size / 2);
            const std::uint8_t* data = b.data() + body;
            for (std::size_t i = 0; i < wav.samples.size(); ++i)
                wav.samples[i] = static_cast<std::int16_t>(data[2 * i] | (data[2 * i + 1] << 8));
            // Parsing ends at the first data chunk; whatever follows it is not looked at.
            return wav;
        }
        // RIFF pads chunks to an even length: a body of 5 bytes takes up 6, though its size field
        // says 5.
        at = body + size + (size & 1);
    }
    return fail("no data chunk");
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    // Opening at the end makes tellg give the file size. A file that cannot be opened gives no
    // bytes, which ParseWav reports as not RIFF/WAVE.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

}  // namespace sfxtest
