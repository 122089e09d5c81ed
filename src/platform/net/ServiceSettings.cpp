/*
 * Completes the service settings from environment variables and words them for a log line that
 * tells only whether a token is set.
 */
#include "platform/net/ServiceSettings.h"

#include <cstdlib>

#include "platform/net/Url.h"

namespace engine::net {
namespace {

// An address as logs may show it: without query or credentials.
std::string AddressForLog(const std::string& address) {
    if (address.empty()) return "none";
    if (const auto url = ParseUrl(address)) return url->ForLog();
    // The raw text is held back, since an address that does not parse may still contain
    // credentials.
    return "(unusable address)";
}

bool IsAddress(const std::string& target) { return target.find("://") != std::string::npos; }

}  // namespace

std::string ServiceSettings::Describe() const {
    // An empty target goes through AddressForLog to become "none"; without that test it would read
    // as a folder with no name.
    const std::string cloud = cloudTarget.empty() || IsAddress(cloudTarget) ? AddressForLog(cloudTarget) : "folder " + cloudTarget;
    return "remote config " + AddressForLog(remoteConfigUrl) + ", cloud " + cloud + ", cloud token " +
           (cloudToken.empty() ? "none" : "set") + (dev ? ", development mode" : "");
}

// A variable set to nothing gives an empty string, not nullopt; ResolveServiceSettings treats both
// alike.
std::optional<std::string> ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

ServiceSettings ResolveServiceSettings(ServiceSettings fromCommandLine, const EnvironmentLookup& environment) {
    ServiceSettings settings = std::move(fromCommandLine);
    if (settings.remoteConfigUrl.empty()) settings.remoteConfigUrl = environment(kRemoteConfigVariable).value_or("");
    if (settings.cloudTarget.empty()) settings.cloudTarget = environment(kCloudVariable).value_or("");
    // Assigned without an emptiness test, unlike the two above, so an unset variable clears the
    // token.
    settings.cloudToken = environment(kCloudTokenVariable).value_or("");
    return settings;
}

}  // namespace engine::net
