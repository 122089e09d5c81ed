/*
 * Connects the game to its services before the first scene. The service settings are worked out
 * first, then handed to the module registration, which also installs the callbacks the game scene
 * reports through. Once the host runs, the state line compares the registered modules with the
 * activated ones. The test reset clears the same modules and callbacks again.
 */
#include "app/Startup.h"

#include "config/ConfigData.h"
#include "config/ConfigModule.h"
#include "config/RemoteConfig.h"
#include "framework/AudioModules.h"
#include "framework/Game.h"
#include "framework/GameRoot.h"
#include "platform/Log.h"
#include "platform/system/App.h"
#include "gameplay/Gameplay.h"
#include "profile/AutoSave.h"
#include "profile/Leaderboard.h"
#include "profile/ProfileModule.h"
#include "profile/ProfileModules.h"
#include "profile/RemoteProfile.h"
#include "services/Ads.h"
#include "services/Analytics.h"
#include "services/ServiceModules.h"
#include "services/ServicesSettings.h"

namespace app {

engine::net::ServiceSettings ServiceSettingsFor(const Options& o, const engine::net::EnvironmentLookup& environment) {
    engine::net::ServiceSettings fromCommandLine;
    // An option that was not given becomes an empty string, and the environment lookup then
    // completes the settings.
    fromCommandLine.remoteConfigUrl = o.remoteConfig.value_or("");
    fromCommandLine.cloudTarget = o.cloud.value_or("");
    fromCommandLine.dev = o.dev;
    return engine::net::ResolveServiceSettings(fromCommandLine, environment);
}

void RegisterGameModules(const Options& o, const engine::net::ServiceSettings& services) {
    nf::SetApplicationVersion(engine::app::Version());
    engine::log::Info("Services: " + services.Describe());
    nf::RegisterConfigModule();
    nf::RegisterProfileModules();
    nf::RegisterSoundModules();
    nf::RegisterRemoteConfigModule(services);
    nf::RegisterRemoteProfileModule(services);
    // With no ads option the provider is House. The settings are in place before the service
    // modules are registered.
    nf::SetServicesSettings({o.ads.value_or(nf::AdsProvider::House), o.dev});
    nf::RegisterServiceModules();
    // Passes the function itself, so no username is read at this point.
    nf::Analytics::SetUserIdSource(&nf::RemoteProfile::AnalyticsUsername);
    InstallGameplayServices();
}

// The game scene reports and asks through these; none of their answers changes the play.
void InstallGameplayServices() {
    nf::GameplayServices s;
    s.reportEvent = [](const std::string& event) { nf::Analytics::Report(event); };
    // Only "level_finish" counts as a finish; every other event name is reported as a level start.
    s.reportLevelEvent = [](const std::string& event, std::int32_t level) {
        if (event == "level_finish") nf::Analytics::ReportLevelFinish(level);
        else nf::Analytics::ReportLevelStart(level);
    };
    // The leaderboard's id is read from the config at each report, so the config need not be
    // loaded when the callbacks are installed.
    s.reportScore = [](std::int32_t world) { nf::Leaderboard::ReportScore(nf::Config::Data().leaderboardAndroid, world); };
    s.showInterstitial = [] { nf::Ads::Interstitial(); };
    s.rewardedReady = [] { return nf::Ads::HaveRewarded(); };
    nf::Gameplay::InstallServices(std::move(s));
}

std::string ModuleStateLine() {
    // Asking a host that never started would start it now.
    if (!nf::Game::Inited() || !nf::Game::Root()) return {};
    // Names are collected in registry order, and the part after the semicolon is left out when no
    // module is waiting.
    std::string waiting;
    for (const nf::LumoraModule& module : nf::Game::Registry().Modules()) {
        if (nf::Game::Root()->IsActivated(module.Name())) continue;
        waiting += (waiting.empty() ? "" : ", ") + module.Name();
    }
    std::string line = "Modules active: " + std::to_string(nf::Game::Root()->ActivatedModules().size()) + " of " +
                       std::to_string(nf::Game::ModulesCount());
    return waiting.empty() ? line : line + "; waiting for: " + waiting;
}

void ResetModulesForTests() {
    nf::Game::ResetForTests();
    nf::Config::ResetForTests();
    nf::RemoteConfig::ResetForTests();
    nf::RemoteProfile::ResetForTests();
    nf::Profile::ResetForTests();
    nf::AutoSave::ResetForTests();
    nf::ResetServicesForTests();
    // The callbacks are replaced by an empty set, so reports need InstallGameplayServices again,
    // which RegisterGameModules calls.
    nf::Gameplay::InstallServices({});
}

}  // namespace app
