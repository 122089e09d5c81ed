#pragma once
// The analytics back ends, each a log of JSON lines in the data folder.
//   EventLog: the analytics SDK. Events with at most one parameter, a user id and user
//     properties, visits (a new one after a quiet spell), and a switch for collection.
//   EngineAnalytics: the engine's own service: custom events with a table of values.
//   EventReporter: the second SDK: events with a table of values.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/analytics/JsonLines.h"

namespace engine::analytics {

enum class Availability { Available, UnavailableStorage, UnavailableOther };
std::string ToString(Availability status);

class EventLog {
public:
    static constexpr const char* kFileName = "analytics-events.jsonl";
    // The standard user property naming how the player signed up.
    static constexpr const char* kSignUpMethod = "sign_up_method";
    static constexpr double kDefaultSessionTimeout = 30 * 60;

    explicit EventLog(std::string fileName = kFileName) : file_(std::move(fileName)) {}

    // Whether events can be kept here (the data folder is writable); `done` runs on the main
    // thread at the start of the next frame.
    void CheckAvailability(std::function<void(Availability)> done);

    void SetCollectionEnabled(bool enabled) { collecting_ = enabled; }
    bool CollectionEnabled() const { return collecting_; }
    void SetUserProperty(const std::string& name, const std::string& value);
    void SetUserId(const std::string& id) { userId_ = id; }
    // Events further apart than this start a new visit.
    void SetSessionTimeout(double seconds) { sessionTimeout_ = seconds; }
    double SessionTimeout() const { return sessionTimeout_; }

    void LogEvent(std::string_view name) { Write(name, {}); }
    void LogEvent(std::string_view name, std::string_view parameter, std::string_view value);
    void LogEvent(std::string_view name, std::string_view parameter, double value);
    void LogEvent(std::string_view name, std::string_view parameter, std::int64_t value);

private:
    void Write(std::string_view name, EventFields params);
    int Session(double now);

    JsonLinesFile file_;
    bool collecting_ = true;
    std::string userId_;
    std::vector<std::pair<std::string, std::string>> userProperties_;
    std::vector<EventField> propertyFields_;  // kept: the properties as a section
    double sessionTimeout_ = kDefaultSessionTimeout;
    double lastEventTime_ = 0;
    int session_ = 0;
};

class EngineAnalytics {
public:
    static constexpr const char* kFileName = "engine-analytics.jsonl";
    explicit EngineAnalytics(std::string fileName = kFileName) : file_(std::move(fileName)) {}
    void CustomEvent(std::string_view name, std::initializer_list<EventField> data) { file_.Append(name, {{"data", data}}); }

private:
    JsonLinesFile file_;
};

class EventReporter {
public:
    static constexpr const char* kFileName = "game-events.jsonl";
    explicit EventReporter(std::string fileName = kFileName) : file_(std::move(fileName)) {}
    void ReportEvent(std::string_view name, std::initializer_list<EventField> params) {
        file_.Append(name, {{"params", params}});
    }

private:
    JsonLinesFile file_;
};

}  // namespace engine::analytics
