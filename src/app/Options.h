#pragma once
// The command line of nebula-fleet.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool debug = false;
    std::optional<std::string> screenshot;  // offscreen PNG path
    std::optional<double> seconds;          // game seconds to run before quitting
    std::optional<std::string> dataDir;
    std::optional<std::string> lang;
    std::optional<std::uint64_t> seed;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace app
