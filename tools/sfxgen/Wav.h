#pragma once
// 16-bit PCM WAV files.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "sfxgen/Buffer.h"

namespace sfx {

// Samples beyond full scale are clamped, never wrapped.
std::vector<std::uint8_t> EncodeWav(const Buffer& buffer);

// Writes the bytes, creating folders; throws std::runtime_error naming the file and the reason.
void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace sfx
