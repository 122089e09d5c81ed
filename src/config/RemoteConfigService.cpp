/*
 * Fetches one JSON text over HTTP and keeps it in two stages. Judge puts an accepted body in
 * fetched_, and ActivateAsync copies that to active_, which GetValue searches before defaults_.
 * FetchAsync allows one exchange at a time and none before a throttling period has ended. The
 * result is recorded in info_, which callers should read to learn what happened, since the
 * Completed outcome also covers throttled and skipped fetches.
 */
#include "config/RemoteConfigService.h"

#include <charconv>
#include <ctime>

#include "platform/Clock.h"
#include "platform/net/Url.h"
#include "values/Json.h"

namespace nf {
namespace {

using engine::net::HttpFailure;
using engine::net::HttpResponse;

// An empty result means the body is acceptable. Broken JSON and valid JSON of another kind, such
// as "[1]", end in the same message.
std::string NotAJsonObject(const HttpResponse& response) {
    try {
        if (ParseJson(response.body).is_object()) return "";
    } catch (const JsonError&) {
    }
    return "the answer is not a JSON object (Content-Type " + response.Header("content-type").value_or("none") + ")";
}

// The whole text must be an unsigned 32-bit number: "120" gives 120, while "120s", "-5", an empty
// text and "4294967296" give none.
std::optional<double> DeltaSeconds(const std::string& text) {
    std::uint32_t seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return seconds;
}

// "Sun, 06 Nov 1994 08:49:37 GMT", the one date form servers must send.
std::optional<double> HttpDate(const std::string& text) {
    std::tm tm{};
    const char* end = ::strptime(text.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &tm);
    if (!end || *end != '\0') return std::nullopt;
    // timegm reads the fields as UTC; mktime would shift the result by the machine's time zone.
    return static_cast<double>(::timegm(&tm));
}

}  // namespace

std::string DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableNotChecked: return "UnavailableNotChecked";
        case DependencyStatus::UnavailableNotConfigured: return "UnavailableNotConfigured";
        case DependencyStatus::UnavailableBadAddress: return "UnavailableBadAddress";
    }
    return "Unavailable";
}

// The result is not earlier than `now`. With now at 1000, "120" gives 1120, while a past date, an
// unreadable value or no header gives 1000, which lets the next fetch go ahead at once.
double RetryAfterEnd(const std::string* header, double now) {
    if (!header) return now;
    if (const auto delta = DeltaSeconds(*header)) return now + *delta;
    if (const auto date = HttpDate(*header)) return *date > now ? *date : now;
    return now;
}

std::string UtcTimeText(double unixSeconds) {
    const std::time_t seconds = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    char text[32] = "";
    // Fractions of a second are dropped, so 0.9 gives "1970-01-01T00:00:00Z". A time gmtime_r
    // cannot convert leaves the text empty.
    if (::gmtime_r(&seconds, &tm)) std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

RemoteConfigService::RemoteConfigService(RemoteConfigOptions options) : options_(std::move(options)) {}

// The callback in FetchAsync captures `this`, so a pending answer has to be given up before the
// members are destroyed.
RemoteConfigService::~RemoteConfigService() { worker_.Abandon(); }

std::string RemoteConfigService::Describe() const {
    const auto url = engine::net::ParseUrl(options_.url);
    return "the configuration endpoint " + (url ? url->ForLog() : std::string(options_.url.empty() ? "(none)" : "(unusable)"));
}

// Judged from the configured address alone; no request is sent, so Available does not mean that
// the server answers.
engine::Promise<DependencyStatus> RemoteConfigService::CheckAndFixDependenciesAsync() {
    if (options_.url.empty()) return engine::Promise<DependencyStatus>::Resolved(DependencyStatus::UnavailableNotConfigured);
    const auto url = engine::net::ParseUrl(options_.url);
    if (!url || !url->IsTrustedTransport())
        return engine::Promise<DependencyStatus>::Resolved(DependencyStatus::UnavailableBadAddress);
    return engine::Promise<DependencyStatus>::Resolved(DependencyStatus::Available);
}

engine::Promise<void> RemoteConfigService::SetDefaultsAsync(std::map<std::string, std::string> defaults) {
    defaults_ = std::move(defaults);
    return engine::Promise<void>::Resolved();
}

engine::Promise<FetchOutcome> RemoteConfigService::FetchAsync() {
    const double now = engine::CurrentClock().Now();
    // A skipped fetch leaves info_ untouched, so the caller finds the earlier state there:
    // Pending, or the throttled failure with its end time.
    if (fetching_ || now < info_.throttledEndTime) return engine::Promise<FetchOutcome>::Resolved(FetchOutcome::Completed);
    fetching_ = true;
    info_.lastFetchStatus = LastFetchStatus::Pending;
    engine::net::HttpRequest request;
    request.url = options_.url;
    request.timeout = options_.timeout;
    request.maxBodyBytes = options_.maxBodyBytes;
    return worker_.Exchange(request)
        .Then([this](const HttpResponse& response) {
            // Cleared before the answer is judged, whatever it is; otherwise one failed or
            // cancelled exchange would block later fetches.
            fetching_ = false;
            // The clock is read again because a retry delay counts from the arrival of the answer,
            // not from the request.
            return Judge(response, engine::CurrentClock().Now());
        });
}

FetchOutcome RemoteConfigService::Failed(std::string why, double now) {
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = FetchFailureReason::Error;
    info_.fetchTime = now;
    info_.failure = std::move(why);
    return FetchOutcome::Faulted;
}

FetchOutcome RemoteConfigService::Judge(const HttpResponse& response, double now) {
    // Returns before info_ is written, so the status stays Pending and any text fetched earlier is
    // kept.
    if (response.failure == HttpFailure::Cancelled) return FetchOutcome::Cancelled;
    if (!response.Answered()) return Failed(response.error, now);
    // Has to precede the general status check, which would record a plain error and lose the time
    // until which fetching must pause.
    if (response.status == 429) {
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Throttled;
        info_.fetchTime = now;
        const auto retryAfter = response.Header("retry-after");
        info_.throttledEndTime = RetryAfterEnd(retryAfter ? &*retryAfter : nullptr, now);
        info_.failure = "throttled by the server";
        return FetchOutcome::Completed;
    }
    if (!response.Succeeded()) return Failed("the server answered HTTP " + std::to_string(response.status), now);
    if (std::string why = NotAJsonObject(response); !why.empty()) return Failed(std::move(why), now);
    // Reached only by a successful answer with a JSON object, so a failure leaves the last good
    // text in place.
    fetched_[kValueKey] = response.body;
    info_.lastFetchStatus = LastFetchStatus::Success;
    info_.fetchTime = now;
    info_.failure.clear();
    return FetchOutcome::Completed;
}

engine::Promise<void> RemoteConfigService::ActivateAsync() {
    // Copied, not moved, so activating again without a new fetch yields the same values.
    active_ = fetched_;
    return engine::Promise<void>::Resolved();
}

std::string RemoteConfigService::GetValue(const std::string& key) const {
    if (const auto it = active_.find(key); it != active_.end()) return it->second;
    if (const auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return "";
}

}  // namespace nf
