#pragma once
// Renders a catalogue of pictures to PNG files and lists them in a manifest.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Canvas.h"
#include "Picture.h"

namespace artgen {

inline constexpr const char* kManifestName = "manifest.txt";

Surface Render(const Picture& picture);

// Every path written, in catalogue order: each picture's path, then its copies.
std::vector<std::string> ManifestOf(const Pictures& pictures);

// Writes every picture (and its copies) under `root`, then the manifest, last, so a manifest
// only exists for a complete set. Pictures the previous manifest listed that are no longer
// in the catalogue are removed; nothing else in `root` is touched. `threads` 0 means one per core. Throws on the first
// failure with its reason; a catalogue with a repeated path is refused before any drawing.
void Generate(const Pictures& pictures, const std::filesystem::path& root, unsigned threads = 0);

// A contact sheet of every picture whose path starts with `prefix`, labelled with its path,
// in square cells of `cell` pixels.
void WriteSheet(const Pictures& pictures, const std::filesystem::path& file, std::string_view prefix = {},
                int cell = 136);

}  // namespace artgen
