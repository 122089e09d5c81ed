/*
 * Encodes a buffer as a 16-bit PCM WAV image in memory and, as a separate step, writes bytes to
 * disk. The encoder appends a 44-byte header and then the samples in buffer order. Numbers are put
 * down byte by byte, lowest first, so the output does not depend on the machine's byte order.
 */
#include "sfxgen/Wav.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

namespace sfx {
namespace {

void PutText(std::vector<std::uint8_t>& out, const char* text) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(text[i]));
}

void PutLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Scaling by 32767 treats both signs alike: 1 gives 32767, -1 gives -32767, and 0.5 gives 16384,
// rounded from 16383.5.
std::int16_t ToPcm(float x) {
    return static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const Buffer& buffer) {
    const auto channels = static_cast<std::uint32_t>(buffer.channels);
    const auto dataBytes = static_cast<std::uint32_t>(buffer.samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutText(out, "RIFF");
    // The RIFF size leaves out the first 8 bytes, its tag and itself: 44 - 8 = 36, plus the data.
    PutLittle(out, 36 + dataBytes, 4);
    PutText(out, "WAVE");
    PutText(out, "fmt ");
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2);  // PCM
    PutLittle(out, channels, 2);
    PutLittle(out, kRate, 4);
    PutLittle(out, kRate * channels * 2, 4);
    PutLittle(out, channels * 2, 2);
    PutLittle(out, 16, 2);
    PutText(out, "data");
    PutLittle(out, dataBytes, 4);
    for (float x : buffer.samples) PutLittle(out, static_cast<std::uint16_t>(ToPcm(x)), 2);
    return out;
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) throw std::runtime_error("cannot create folder " + path.parent_path().string() + ": " + error.message());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) throw std::runtime_error("cannot write " + path.string() + ": " + std::strerror(errno));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Saved before fclose, which may overwrite errno. The close runs even after a short write, so
    // the handle is released, and its own failure counts too, since buffered bytes may reach the
    // disk only then.
    const int writeError = errno;
    if (std::fclose(file) != 0 || !written)
        throw std::runtime_error("cannot write " + path.string() + ": " + std::strerror(written ? errno : writeError));
}

}  // namespace sfx
