// Where the services are comes from the command line, then the environment; the token only
// from its variable, and never into a log line.
#include <gtest/gtest.h>

#include <map>

#include "platform/net/ServiceSettings.h"

namespace {

using engine::net::ResolveServiceSettings;
using engine::net::ServiceSettings;

// Stands in for the process environment, so no test sets real variables. The lambda keeps its own
// copy of the map and outlives the argument; a name not in the map gives nullopt, which differs
// from a variable set to an empty text.
engine::net::EnvironmentLookup Environment(std::map<std::string, std::string> values) {
    return [values](const char* name) -> std::optional<std::string> {
        const auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    };
}

TEST(ServiceSettingsTest, TheCommandLineWinsAndTheEnvironmentFillsIn) {
    const auto env = Environment({{"NEBULA_REMOTE_CONFIG", "https://env.example/config"},
                                  {"NEBULA_CLOUD", "/env/folder"},
                                  {"NEBULA_CLOUD_TOKEN", "env-token"}});
    const ServiceSettings fromEnv = ResolveServiceSettings({}, env);
    EXPECT_EQ(fromEnv.remoteConfigUrl, "https://env.example/config");
    EXPECT_EQ(fromEnv.cloudTarget, "/env/folder");
    EXPECT_EQ(fromEnv.cloudToken, "env-token");

    // The same environment is used again, now with both addresses given as flags: each one
    // replaces its variable's value.
    ServiceSettings flags;
    flags.remoteConfigUrl = "https://flag.example/config";
    flags.cloudTarget = "https://flag.example/saves";
    flags.dev = true;
    const ServiceSettings both = ResolveServiceSettings(flags, env);
    EXPECT_EQ(both.remoteConfigUrl, "https://flag.example/config");
    EXPECT_EQ(both.cloudTarget, "https://flag.example/saves");
    EXPECT_TRUE(both.dev);
}

TEST(ServiceSettingsTest, TheTokenComesFromItsVariableAlone) {
    ServiceSettings flags;
    flags.cloudToken = "typed-on-the-command-line";
    // A token placed in the flags is dropped even when the variable is missing, so it does not
    // serve as a fallback.
    EXPECT_EQ(ResolveServiceSettings(flags, Environment({})).cloudToken, "");
    EXPECT_EQ(ResolveServiceSettings(flags, Environment({{"NEBULA_CLOUD_TOKEN", "t"}})).cloudToken, "t");
}

TEST(ServiceSettingsTest, TheDescriptionNeverShowsSecrets) {
    ServiceSettings settings;
    settings.remoteConfigUrl = "https://cfg.example/config?key=k-123";
    settings.cloudTarget = "https://saves.example/p?sig=s-456";
    settings.cloudToken = "t-789";
    const std::string text = settings.Describe();
    // The address without its query has to stay, or a description that showed nothing at all would
    // pass the checks below.
    EXPECT_NE(text.find("https://cfg.example/config"), std::string::npos) << text;
    EXPECT_NE(text.find("cloud token set"), std::string::npos) << text;
    for (const char* secret : {"k-123", "s-456", "t-789"}) EXPECT_EQ(text.find(secret), std::string::npos) << text;
    // Here the password stands before the host, so cutting the text at the question mark would not
    // be enough to hide it.
    settings.remoteConfigUrl = "https://me:pw@cfg.example/";
    EXPECT_EQ(settings.Describe().find("pw"), std::string::npos);
}

}  // namespace
