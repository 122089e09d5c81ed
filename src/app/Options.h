#pragma once
// The command line of nebula-fleet.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/ServiceSettings.h"
#include "services/ServicesSettings.h"

namespace app {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool debug = false;
    bool autoplay = false;  // a bot plays through injected pointer events
    std::optional<std::string> screenshot;  // offscreen PNG path
    std::optional<double> seconds;          // game seconds to run before quitting
    std::optional<std::string> dataDir;
    std::optional<std::string> lang;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> scene;         // the scene to start in; the splash by default
    std::optional<std::string> open;          // a popup to open once the game screen runs
    std::optional<std::string> remoteConfig;  // address of the remote configuration
    std::optional<std::string> cloud;         // address or folder of the cloud saves
    std::optional<nf::AdsProvider> ads;
    bool dev = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParseResult ParseOptions(const std::vector<std::string>& args);
// Completes what the command line left open from NEBULA_ADS and NEBULA_DEV; answers an error
// text for a value it cannot read, empty otherwise.
std::string ApplyEnvironment(Options& options,
                             const engine::net::EnvironmentLookup& environment = engine::net::ProcessEnvironment);
std::string HelpText();

}  // namespace app
