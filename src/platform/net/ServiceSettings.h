#pragma once
// Where the outside services are: the remote configuration's address, the cloud target for
// the player's documents and its bearer token, and the development mode that keeps the cloud
// out of the way. Filled from the command line and the environment at start-up.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace engine::net {

struct ServiceSettings {
    std::string remoteConfigUrl;  // empty: no remote configuration
    std::string cloudTarget;      // an http(s) address or a folder; empty: no cloud
    std::string cloudToken;       // secret: never logged, shown or written anywhere
    bool dev = false;             // development mode: no sign-in, no cloud copy
    std::chrono::milliseconds requestTimeout{5000};

    // The settings for a log line; the token shows only as "set" or "none".
    std::string Describe() const;
};

constexpr const char* kRemoteConfigVariable = "NEBULA_REMOTE_CONFIG";
constexpr const char* kCloudVariable = "NEBULA_CLOUD";
constexpr const char* kCloudTokenVariable = "NEBULA_CLOUD_TOKEN";

// Reads one environment variable; nothing when unset. std::getenv unless replaced (tests).
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;
std::optional<std::string> ProcessEnvironment(const char* name);

// The command line's choices, completed from the environment: an address or target given on
// the command line wins over NEBULA_REMOTE_CONFIG / NEBULA_CLOUD. The token comes from
// NEBULA_CLOUD_TOKEN alone (a command line is readable by every user of the machine), so
// whatever `fromCommandLine.cloudToken` holds is replaced.
ServiceSettings ResolveServiceSettings(ServiceSettings fromCommandLine,
                                       const EnvironmentLookup& environment = ProcessEnvironment);

}  // namespace engine::net
