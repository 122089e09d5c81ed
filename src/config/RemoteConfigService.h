#pragma once
// The remote-configuration service: a key-value store whose one value, "config", is the
// text an HTTP(S) GET of the configured address answers (a JSON object). Asked in the
// service's own steps: check prerequisites, register defaults, fetch, read the fetch info,
// activate, read a value. Main thread only; the exchange runs on a worker and every answer
// arrives on the main thread.
#include <chrono>
#include <cstddef>
#include <map>
#include <string>

#include "platform/Promise.h"
#include "platform/net/Http.h"
#include "platform/net/SerialWorker.h"

namespace nf {

enum class DependencyStatus {
    Available,
    UnavailableNotChecked,     // before the first check
    UnavailableNotConfigured,  // no address given
    UnavailableBadAddress,     // malformed, or plain http to another machine
};
std::string DependencyStatusName(DependencyStatus status);

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Error, Throttled };
// How a fetch call ended; the fetch info tells what it brought.
enum class FetchOutcome { Completed, Faulted, Cancelled };

struct FetchInfo {
    // Pending from the start of a fetch until it finishes (and when it never finished).
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Error;
    double throttledEndTime = 0;  // Unix seconds; fetches before it do not reach the server
    double fetchTime = 0;         // Unix seconds when the last fetch finished
    std::string failure;          // why the last fetch failed
};

struct RemoteConfigOptions {
    std::string url;  // empty: not configured
    std::chrono::milliseconds timeout{5000};
    std::size_t maxBodyBytes = 1 << 20;
};

class RemoteConfigService {
public:
    static constexpr const char* kValueKey = "config";

    explicit RemoteConfigService(RemoteConfigOptions options);
    // Answers still on their way are dropped; a fetch in flight is cancelled and waited for
    // (at most the time limit).
    ~RemoteConfigService();
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    // Available when an address is configured and can be used safely.
    engine::Promise<DependencyStatus> CheckAndFixDependenciesAsync();
    engine::Promise<void> SetDefaultsAsync(std::map<std::string, std::string> defaults);
    // Always asks the server, unless it asked us to wait (429 with Retry-After) or a fetch is
    // already on its way; then the call completes at once and the info says so.
    //   Completed: the server answered with a configuration, or with 429 (throttled).
    //   Faulted:   no usable answer: no connection, time limit, an error status, a body too
    //              large or not a JSON object. Nothing fetched is kept.
    //   Cancelled: Cancel() was called; the info stays Pending.
    engine::Promise<FetchOutcome> FetchAsync();
    const FetchInfo& Info() const { return info_; }
    // The last successful fetch becomes what GetValue answers.
    engine::Promise<void> ActivateAsync();
    // The active value, else the default, else "".
    std::string GetValue(const std::string& key) const;

    // Ends a fetch on its way (within the time limit at worst); it completes as Cancelled.
    void Cancel() { worker_.CancelAll(); }
    // "the configuration endpoint <address without query>", for logs.
    std::string Describe() const;

private:
    FetchOutcome Judge(const engine::net::HttpResponse& response, double now);
    FetchOutcome Failed(std::string why, double now);

    RemoteConfigOptions options_;
    FetchInfo info_;
    bool fetching_ = false;
    std::map<std::string, std::string> defaults_, fetched_, active_;
    engine::net::SerialWorker worker_{engine::net::SerialWorker::AtExit::Cancel};
};

// A Retry-After value (delta seconds or an HTTP date) as Unix seconds after `now`; `now`
// itself when absent or unreadable.
double RetryAfterEnd(const std::string* header, double now);
// Unix seconds as "2023-11-14T22:13:20Z".
std::string UtcTimeText(double unixSeconds);

}  // namespace nf
