#pragma once
// The one entry point for analytics: every report goes to the analytics SDK and to the engine's
// own analytics service at once, without waiting for the SDK's set-up. The world start and
// finish go to the second SDK. Reporting never fails toward the caller. Static, main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Promise.h"
#include "platform/services/analytics/EventSinks.h"
#include "services/GameEvent.h"

namespace nf {

class Analytics {
public:
    static constexpr const char* kSignUpMethod = "Google";
    static constexpr double kSessionTimeout = 30 * 60;

    // Resolved once the SDK is set up, or once a failed availability check was logged.
    static engine::Promise<void> Initialize();

    static void Report(GameEvent ev, double data);
    static void Report(GameEvent ev, const std::string& data);
    static void Report(const std::string& ev);
    static void ReportStart(const std::string& userName);
    static void ReportScore(std::int64_t exp);
    // "level_start" and "level_finish" with "level_number", to the second SDK.
    static void ReportLevelStart(std::int32_t levelNumber);
    static void ReportLevelFinish(std::int32_t levelNumber);

    static bool SdkInitialized() { return sdkInitialized_; }
    static engine::analytics::Availability DependencyStatus() { return dependencyStatus_; }

    // The user id the SDK is given at set-up: the cloud profile's analytics name. Until set,
    // no user id is given.
    static void SetUserIdSource(std::function<std::string()> source);

    static void ResetForTests();

private:
    static engine::analytics::EventLog& Sdk();
    static engine::analytics::EngineAnalytics& EngineService();
    static engine::analytics::EventReporter& SecondSdk();
    // Reporting must not fail the game: a sink's exception is logged and dropped.
    template <class F>
    static void Guarded(const char* what, F&& report);

    static bool sdkInitialized_;
    static engine::analytics::Availability dependencyStatus_;
};

}  // namespace nf
