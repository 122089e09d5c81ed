/*
 * Fetches the remote configuration text and acts on how its version compares with the current
 * record's. Initialize starts the chain without waiting for it: dependency check, defaults, fetch,
 * activation, then CheckConfigMaybeNew, which ignores the record, flags an update or hands it to
 * AdoptRemoteRecord. The flagged status and link stay in statics, where HoldsPlay and the
 * accessors read them later. The Config module must have a record before the comparison, because
 * Config::Data() throws without one.
 */
#include "config/RemoteConfig.h"

#include <any>

#include "config/ConfigModule.h"
#include "framework/GameRoot.h"
#include "framework/Log.h"
#include "framework/Rx.h"
#include "framework/SceneLoader.h"
#include "platform/MainThread.h"

namespace nf {

std::unique_ptr<RemoteConfigService> RemoteConfig::service_;
UpdateStatusData RemoteConfig::updateStatus_ = UpdateStatusData::Ok;
std::string RemoteConfig::updateLink_;
DependencyStatus RemoteConfig::dependencyStatus_ = DependencyStatus::UnavailableNotChecked;

namespace {

using engine::Promise;

std::string LinkForThisPlatform(const BaseConfigData& remote) {
    return remote.updateLinks.Get(GameUtils::GetCurrentPlatform(), std::string());
}

}  // namespace

// Assigning the new service destroys the previous one, whose destructor abandons its worker.
void RemoteConfig::Configure(RemoteConfigOptions options) { service_ = std::make_unique<RemoteConfigService>(std::move(options)); }

RemoteConfigService& RemoteConfig::Service() {
    // A call before Configure builds a service with default options, so the reference returned is
    // valid either way.
    if (!service_) Configure({});
    return *service_;
}

void RemoteConfig::CancelFetch() {
    if (service_) service_->Cancel();
}

// The promise returned is separate from the fetch's. A rejection such as
// NeedUpdateApplicationException therefore ends in the log here, and HoldsPlay is what tells
// others that play must stop.
Promise<void> RemoteConfig::Initialize() {
    // Start-up never waits for the server: it goes on with the record in hand (the local
    // file's or the defaults), and the answer is acted on whenever it comes.
    FetchDataAsync().Catch([](const engine::Error& error) { Log::Error(engine::ErrorText(error)); });
    // Like every outside service's module, it answers on a later frame.
    Promise<void> ready;
    engine::PostToMainThread([ready] { ready.Resolve(); });
    return ready;
}

bool RemoteConfig::HoldsPlay() {
    // Both conditions matter: with requireMajorUpdate off, a newer major version still sets the
    // status, yet play goes on.
    return ConfigData::requireMajorUpdate && updateStatus_ == UpdateStatusData::UpdateRequired;
}

Promise<void> RemoteConfig::FetchDataAsync() {
    Log::Message("RemoteConfig: reading the remote configuration from " + Service().Describe());
    return Service().CheckAndFixDependenciesAsync().Then([](DependencyStatus status) {
        dependencyStatus_ = status;
        Log::Message("** " + DependencyStatusName(status));
        if (status != DependencyStatus::Available) {
            Log::Error("RemoteConfig: could not resolve all dependencies of " + Service().Describe() + ": " +
                       DependencyStatusName(status));
            // Resolved rather than rejected, so an unconfigured or unusable address ends the
            // sequence like any other fetch without news.
            return Promise<void>::Resolved();
        }
        return FetchAndApply();
    });
}

Promise<void> RemoteConfig::FetchAndApply() {
    // The default gives GetValue an empty JSON object to return until a fetched text has been
    // activated.
    return Service()
        .SetDefaultsAsync({{CONFIG_VARIABLE, "{}"}})
        .Then([] {
            Log::Message("*** Setted defaults");
            return Service().FetchAsync();
        })
        .Then([](FetchOutcome outcome) {
            // The outcome is only logged; ReadFetchInfo decides by the service's recorded status.
            // The two can differ: a throttled answer is Completed here but recorded as a Failure,
            // and a cancelled one is still recorded as Pending.
            if (outcome == FetchOutcome::Faulted) Log::Error("** FAULTED");
            else if (outcome == FetchOutcome::Cancelled) Log::Error("** CANCELLED");
            else Log::Message("** COMPLETED");
            return ReadFetchInfo();
        });
}

// A record of any size may come: the log gets its head only.
std::string RemoteConfig::HeadForLog(const std::string& json) {
    constexpr std::size_t kLoggedBytes = 512;
    if (json.size() <= kLoggedBytes) return json;
    // A text of 600 bytes is logged as its first 512 followed by "... (600 bytes)"; one of exactly
    // 512 is logged whole.
    return json.substr(0, kLoggedBytes) + "... (" + std::to_string(json.size()) + " bytes)";
}

Promise<void> RemoteConfig::ReadFetchInfo() {
    const FetchInfo& info = Service().Info();
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Success:
            // Activation has to come before GetValue, which does not look at text that is fetched
            // but not yet activated.
            return Service().ActivateAsync().Then([] {
                const std::string config = Service().GetValue(CONFIG_VARIABLE);
                Log::Message("***************Remote data loaded and ready (last fetch time " +
                             UtcTimeText(Service().Info().fetchTime) + ").  " + HeadForLog(config));
                return CheckConfigMaybeNew(config);
            });
        case LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == FetchFailureReason::Throttled) {
                Log::Message("Fetch throttled until " + UtcTimeText(info.throttledEndTime));
            } else {
                Log::Message("Fetch failed for unknown reason");
                Log::Error("RemoteConfig: " + info.failure);
            }
            break;
        case LastFetchStatus::Pending:
            Log::Message("Latest Fetch call still pending.");
            break;
    }
    return Promise<void>::Resolved();
}

void RemoteConfig::FlagUpdate(UpdateStatusData status, const std::string& link) {
    updateStatus_ = status;
    updateLink_ = link;
}

Promise<void> RemoteConfig::Finished(Promise<void> done, const char* outcomeAfter) {
    done.Resolve();
    if (outcomeAfter) Log::Message(outcomeAfter);
    Log::Message("RemoteConfig: checking finished");
    return done;
}

// Exceptions are caught here, so a record that fails to parse changes nothing and the caller's
// promise still resolves. Check mends `remote` in place, and its verdict then decides both whether
// the record is used and whether it may be written to the file.
void RemoteConfig::AdoptRemoteRecord(const std::string& json) {
    try {
        ConfigData remote = FromJsonText<ConfigData>(json);
        RecordCheck check("the remote configuration");
        remote.Check(check);
        if (check.Refused()) return;
        if (SceneLoader::CurrentScene() != Game::kSplashScene) {
            // The game runs on the record it started with; the new one waits for the next start.
            if (check.Mended()) Log::Error("RemoteConfig: the remote configuration needed mending; it is not saved");
            else if (Config::SaveForNextStart(remote))
                Log::Message("RemoteConfig: the new configuration is used from the next start");
            return;
        }
        // SetData must come before the save below, because SaveLocalConfig writes whatever record
        // is current. On a refusal the file is left alone too.
        if (!Config::SetData(std::move(remote))) return;
        // A mended record serves this run only; the next start asks the server again.
        if (check.Mended()) Log::Error("RemoteConfig: the remote configuration needed mending; it is not saved");
        else Config::SaveLocalConfig();
    } catch (...) {
        Log::Error(engine::ErrorText(std::current_exception()));
    }
}

Promise<void> RemoteConfig::CheckConfigMaybeNew(const std::string& json) {
    Log::Message("Config updated from server : " + HeadForLog(json));
    // Only the base fields are read for the verdict, so a record whose other fields this build
    // cannot parse can still flag an update. The full parse is left to AdoptRemoteRecord.
    BaseConfigData remote;
    VersionNumber remoteVersion;
    try {
        remote = FromJsonText<BaseConfigData>(json);
        remoteVersion = remote.Version();
    } catch (...) {
        Log::Error(engine::ErrorText(std::current_exception()));
        return Promise<void>::Resolved();
    }
    // Runs before the comparison, so the remote version is passed on even when the record is not
    // adopted.
    Game::SetMeta(remote.version);
    const VersionNumber current = Config::Data().Version();
    Promise<void> done;
    // An equal version stops here as well, so the same record is not adopted twice.
    if (!(remoteVersion > current)) {
        Log::Message("RemoteConfig: no need to update (4)");
        return Finished(done, nullptr);
    }
    // Major is compared before minor. With 2.3 current, a remote 3.3 has the same minor number and
    // would otherwise be adopted as a mere new build; 2.4 goes on to the optional update, and a
    // newer build of 2.3 is adopted.
    if (remoteVersion.major != current.major) {
        // Flagged before publishing, because the message carries updateLink_ and a listener that
        // asks HoldsPlay must already see the new status.
        FlagUpdate(UpdateStatusData::UpdateRequired, LinkForThisPlatform(remote));
        // Without a game root the message goes out through Rx directly, so it is published either
        // way.
        if (GameRoot* root = Game::Root()) root->Publish(MessageId::AppUpdateRequired, updateLink_);
        else Rx::Publish(MessageId::AppUpdateRequired, updateLink_);
        if (ConfigData::requireMajorUpdate) {
            Log::Message("RemoteConfig: need to global update");
            done.RejectWith(NeedUpdateApplicationException(updateLink_));
            return done;
        }
        Log::Message("RemoteConfig: no need to update (1)");
        return Finished(done, nullptr);
    }
    if (remoteVersion.minor != current.minor) {
        // An optional update is only recorded, with no message published; interested code has to
        // read UpdateStatus and UpdateLink.
        FlagUpdate(UpdateStatusData::UpdateAvailable, LinkForThisPlatform(remote));
        Log::Message("RemoteConfig: update available but optional (2)");
        return Finished(done, nullptr);
    }
    AdoptRemoteRecord(json);
    return Finished(done, "RemoteConfig: config updated automatically (3)");
}

void RemoteConfig::ResetForTests() {
    // The next use of Service() builds a fresh service with default options unless Configure runs
    // first.
    service_.reset();
    updateStatus_ = UpdateStatusData::Ok;
    updateLink_.clear();
    dependencyStatus_ = DependencyStatus::UnavailableNotChecked;
}

void RegisterRemoteConfigModule(const engine::net::ServiceSettings& settings, ModuleRegistry& registry) {
    RemoteConfigOptions options;
    options.url = settings.remoteConfigUrl;
    options.timeout = settings.requestTimeout;
    // Configured at registration, so that Initialize finds this address and time limit instead of
    // a default-built service.
    RemoteConfig::Configure(std::move(options));
    registry.Provide("RemoteConfig", {.Initialize = &RemoteConfig::Initialize, .OnQuit = {}, .OnFocusChanged = {}});
}

}  // namespace nf
