#pragma once
// One picture of the catalogue: where it goes, how big it is and how to draw it.
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace artgen {

struct Picture {
    std::string path;  // relative to the assets root, "/" separated, ending in ".png"
    int width = 0;
    int height = 0;
    // Draws on a transparent surface of width x height pixels, origin at the top left.
    std::function<void(cairo_t*)> draw;
    std::vector<std::string> copies;  // further paths that get the same file
};

using Pictures = std::vector<Picture>;

}  // namespace artgen
