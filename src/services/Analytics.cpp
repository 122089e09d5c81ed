/*
 * Sends each game event to the analytics sinks, which live together in one replaceable Sinks
 * object. Initialize asks the SDK for its availability and configures it in the answer, while the
 * report methods go straight to the sinks without checking sdkInitialized_. Each report runs
 * inside Guarded, which turns an exception into a log line.
 */
#include "services/Analytics.h"

#include "framework/Log.h"
#include "platform/Log.h"

namespace nf {

using engine::analytics::Availability;

bool Analytics::sdkInitialized_ = false;
Availability Analytics::dependencyStatus_ = Availability::UnavailableOther;

namespace {

struct Sinks {
    engine::analytics::EventLog sdk;
    engine::analytics::EngineAnalytics engineService;
    engine::analytics::EventReporter second;
    std::function<std::string()> userId;
};

// Bumped whenever the sinks are replaced, so an answer meant for earlier ones is dropped.
unsigned g_generation = 0;

// A function-local static is built on first use, so the sinks exist whichever static initializer
// or caller comes first.
std::unique_ptr<Sinks>& SinksSlot() {
    static auto sinks = std::make_unique<Sinks>();
    return sinks;
}

}  // namespace

engine::analytics::EventLog& Analytics::Sdk() { return SinksSlot()->sdk; }
engine::analytics::EngineAnalytics& Analytics::EngineService() { return SinksSlot()->engineService; }
engine::analytics::EventReporter& Analytics::SecondSdk() { return SinksSlot()->second; }

// Defined here and not in the header, which is enough because it is instantiated only by the
// report methods below. The label goes into the log line, as in "Analytics score report failed:
// ...".
template <class F>
void Analytics::Guarded(const char* what, F&& report) {
    try {
        report();
    } catch (...) {
        engine::log::Error(std::string("Analytics ") + what + " failed: " + engine::ErrorText(std::current_exception()));
    }
}

engine::Promise<void> Analytics::Initialize() {
    engine::Promise<void> ready;
    // The generation is captured by value at the time of asking. If ResetForTests raises it from 0
    // to 1 before the answer comes, 0 != 1 drops the answer, and that promise stays pending.
    Sdk().CheckAvailability([ready, generation = g_generation](Availability status) {
        if (generation != g_generation) return;
        Sinks* sinks = SinksSlot().get();
        dependencyStatus_ = status;
        if (status != Availability::Available) {
            engine::log::Error("Could not resolve all analytics dependencies: " + engine::analytics::ToString(status));
            // Resolved, not rejected: whoever waits for start-up goes on without analytics, and
            // sdkInitialized_ stays false.
            ready.Resolve();
            return;
        }
        engine::analytics::EventLog& sdk = sinks->sdk;
        sdk.SetCollectionEnabled(true);
        Log::Message("Set user properties.");
        sdk.SetUserProperty(engine::analytics::EventLog::kSignUpMethod, kSignUpMethod);
        // The source is asked once, at this moment, so one set after the answer has arrived gives
        // the SDK no id.
        if (sinks->userId) sdk.SetUserId(sinks->userId());
        sdk.SetSessionTimeout(kSessionTimeout);
        sdkInitialized_ = true;
        Log::Message("Analytics is up");
        ready.Resolve();
    });
    return ready;
}

void Analytics::Report(GameEvent ev, double data) {
    // Both calls share one guard, so an exception from the first skips the second.
    Guarded("report", [&] {
        Sdk().LogEvent(ToString(ev), "value", data);
        EngineService().CustomEvent(ToString(ev), {{"data", data}});
    });
}

void Analytics::Report(GameEvent ev, const std::string& data) {
    Guarded("report", [&] {
        Sdk().LogEvent(ToString(ev), "value", data);
        EngineService().CustomEvent(ToString(ev), {{"data", data}});
    });
}

void Analytics::Report(const std::string& ev) {
    Guarded("report", [&] {
        Sdk().LogEvent(ev);
        // The event has no value of its own, so the engine service gets a constant 1 under the
        // "data" key the other overloads use.
        EngineService().CustomEvent(ev, {{"data", std::int32_t{1}}});
    });
}

void Analytics::ReportStart(const std::string& userName) {
    Guarded("start report", [&] {
        const std::string name = "gp." + userName;
        Sdk().LogEvent("start", "username", name);
        EngineService().CustomEvent("start", {{"username", name}});
    });
}

void Analytics::ReportScore(std::int64_t exp) {
    Guarded("score report", [&] {
        // The two services get different spellings, "Score" with "value" and "score" with "exp";
        // changing either one starts a separate event there.
        Sdk().LogEvent("Score", "value", exp);
        EngineService().CustomEvent("score", {{"exp", exp}});
    });
}

void Analytics::ReportLevelStart(std::int32_t levelNumber) {
    Guarded("level report", [&] { SecondSdk().ReportEvent("level_start", {{"level_number", levelNumber}}); });
}

void Analytics::ReportLevelFinish(std::int32_t levelNumber) {
    Guarded("level report", [&] { SecondSdk().ReportEvent("level_finish", {{"level_number", levelNumber}}); });
}

void Analytics::SetUserIdSource(std::function<std::string()> source) { SinksSlot()->userId = std::move(source); }

// The user id source is part of Sinks, so it is dropped as well and must be set again.
void Analytics::ResetForTests() {
    SinksSlot() = std::make_unique<Sinks>();
    ++g_generation;
    sdkInitialized_ = false;
    dependencyStatus_ = Availability::UnavailableOther;
}

}  // namespace nf
