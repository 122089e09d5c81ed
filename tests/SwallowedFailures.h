#pragma once
// The error lines of a callback that failed while the engine or the bus went on: a test that
// runs the game fails on any of them unless it provokes one on purpose.
#include <string>

namespace nf::test {

inline bool IsSwallowedFailure(const std::string& text) {
    for (const char* prefix : {"Exception in ", "Routine failed", "Routine condition failed",
                               "Scene-loaded listener failed", "Rx listener of "})
        if (text.rfind(prefix, 0) == 0) return true;
    return false;
}

}  // namespace nf::test
