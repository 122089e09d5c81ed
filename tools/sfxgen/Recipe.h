#pragma once
#include <functional>
#include <string>

#include "sfxgen/Buffer.h"

namespace sfx {

// A named sound and the code that makes it.
struct Recipe {
    std::string name;
    std::function<Buffer()> render;
};

}  // namespace sfx
