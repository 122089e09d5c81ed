#pragma once
// The UUID module: identifier texts made of the time and a random number.
#include <string>

namespace nf {

class UUID {
public:
    // Whole Unix seconds, "_", a uniform integer in [0, 99999): "1700000000_4711".
    static std::string GenerateUUID();
};

}  // namespace nf
