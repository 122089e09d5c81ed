#pragma once
// Renders every sound and track into <out>/Sounds/<name>.wav and <out>/Music/<name>.wav, and
// lists them, one relative path a line, in <out>/sfx-manifest.txt (the pictures' generator
// writes its own manifest.txt into the same folder).
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace sfx {

inline constexpr const char* kManifestName = "sfx-manifest.txt";

struct Asset {
    std::string folder;  // "Sounds" or "Music"
    std::string name;    // the game's asset name, e.g. "Impact Aliens_01"
    std::string RelativePath() const { return folder + "/" + name + ".wav"; }
};

std::vector<Asset> AllAssets();

struct Summary {
    std::size_t files = 0;
    std::size_t bytes = 0;
};

// Throws std::runtime_error with the file and the reason when anything cannot be written.
// Work is shared among `threads`; the files come out the same for any count.
Summary Generate(const std::filesystem::path& outDir, unsigned threads);

}  // namespace sfx
