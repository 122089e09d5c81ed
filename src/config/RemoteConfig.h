#pragma once
// The RemoteConfig module: at start-up fetches the configuration text from the remote
// configuration service and compares its version with the current record's. A newer build of
// the same major and minor version is adopted and saved to "config.json"; a newer minor
// version flags an optional update, a newer major version a required one (which stops
// start-up when ConfigData::requireMajorUpdate is set). Every other ending lets start-up go on
// with the current record. Static, main thread only.
#include <memory>
#include <stdexcept>
#include <string>

#include "config/RemoteConfigService.h"
#include "framework/Game.h"
#include "platform/Promise.h"
#include "platform/net/ServiceSettings.h"

namespace nf {

enum class UpdateStatusData { Ok = 0, UpdateRequired = 1, UpdateAvailable = 2 };

// A newer major version is out and this one must not go on.
class NeedUpdateApplicationException : public std::runtime_error {
public:
    explicit NeedUpdateApplicationException(std::string link)
        : std::runtime_error("an application update is required: " + link), updateLink(std::move(link)) {}
    std::string updateLink;
};

class RemoteConfig {
public:
    static constexpr const char* CONFIG_VARIABLE = RemoteConfigService::kValueKey;

    // Where the service is; replaces the service (an answer still on its way is dropped).
    static void Configure(RemoteConfigOptions options);

    // Module entry: starts FetchDataAsync and resolves at once, so start-up never waits for
    // the server. A newer build that answers while the splash is up is adopted at once; one
    // that answers later is saved and used from the next start.
    static engine::Promise<void> Initialize();
    // A required major update was flagged and this version must not be played: the splash
    // keeps its update dialog and never loads the game.
    static bool HoldsPlay();
    // The fetch sequence. Resolves whenever it ends, except for a required major update with
    // requireMajorUpdate set, which rejects with NeedUpdateApplicationException.
    static engine::Promise<void> FetchDataAsync();
    // Compares `json` (a configuration record's text) with the current record and acts on it.
    static engine::Promise<void> CheckConfigMaybeNew(const std::string& json);

    static UpdateStatusData UpdateStatus() { return updateStatus_; }
    static const std::string& UpdateLink() { return updateLink_; }
    static DependencyStatus LastDependencyStatus() { return dependencyStatus_; }
    // Ends a fetch on its way; the sequence then logs "** CANCELLED" and resolves.
    static void CancelFetch();

    static void ResetForTests();

private:
    static std::string HeadForLog(const std::string& json);
    static RemoteConfigService& Service();
    static engine::Promise<void> FetchAndApply();
    static engine::Promise<void> ReadFetchInfo();
    static void FlagUpdate(UpdateStatusData status, const std::string& link);
    // Resolves `done`, then logs `outcomeAfter` (when given) and the closing line.
    static engine::Promise<void> Finished(engine::Promise<void> done, const char* outcomeAfter);
    static void AdoptRemoteRecord(const std::string& json);

    static std::unique_ptr<RemoteConfigService> service_;
    static UpdateStatusData updateStatus_;
    static std::string updateLink_;
    static DependencyStatus dependencyStatus_;
};

// Points the module at `settings.remoteConfigUrl` with its request time limit and plugs it
// into the host's registry; call before Game::Init.
void RegisterRemoteConfigModule(const engine::net::ServiceSettings& settings,
                                ModuleRegistry& registry = Game::Registry());

}  // namespace nf
