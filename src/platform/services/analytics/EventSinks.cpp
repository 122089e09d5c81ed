/*
 * Turns analytics calls into records of named sections and appends them to a JSON lines file. The
 * LogEvent overloads wrap their parameter in a one-element array and pass it to Write, which adds
 * the visit number, the user id and the user properties.
 */
#include "platform/services/analytics/EventSinks.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/Clock.h"
#include "platform/MainThread.h"
#include "platform/system/Storage.h"

namespace engine::analytics {

std::string ToString(Availability status) {
    switch (status) {
        case Availability::Available: return "Available";
        case Availability::UnavailableStorage: return "UnavailableStorage";
        case Availability::UnavailableOther: break;
    }
    return "UnavailableOther";
}

void EventLog::CheckAvailability(std::function<void(Availability)> done) {
    PostToMainThread([done = std::move(done)] {
        const std::string& folder = storage::DataFolder();
        // With an error code the directory test answers false on failure instead of throwing.
        std::error_code ec;
        const bool writable = std::filesystem::is_directory(folder, ec) && ::access(folder.c_str(), W_OK) == 0;
        if (done) done(writable ? Availability::Available : Availability::UnavailableStorage);
    });
}

void EventLog::SetUserProperty(const std::string& name, const std::string& value) {
    // A repeated name replaces the old value, so each property is stored once.
    auto same = [&](const auto& entry) { return entry.first == name; };
    if (auto it = std::find_if(userProperties_.begin(), userProperties_.end(), same); it != userProperties_.end())
        it->second = value;
    else
        userProperties_.emplace_back(name, value);
}

void EventLog::LogEvent(std::string_view name, std::string_view parameter, std::string_view value) {
    const EventField params[] = {{parameter, value}};
    Write(name, params);
}

void EventLog::LogEvent(std::string_view name, std::string_view parameter, double value) {
    const EventField params[] = {{parameter, value}};
    Write(name, params);
}

void EventLog::LogEvent(std::string_view name, std::string_view parameter, std::int64_t value) {
    const EventField params[] = {{parameter, value}};
    Write(name, params);
}

int EventLog::Session(double now) {
    // Zero means no visit yet. The gap is measured from the previous event: with a timeout of
    // 1800, events at 100 and 1900 share visit 1, and one at 3701 starts visit 2.
    if (session_ == 0 || now - lastEventTime_ > sessionTimeout_) ++session_;
    lastEventTime_ = now;
    return session_;
}

void EventLog::Write(std::string_view name, EventFields params) {
    // Comes before Session, so events dropped here neither start nor prolong a visit.
    if (!collecting_) return;
    const EventField visit[] = {{"session", static_cast<std::int32_t>(Session(CurrentClock().Now()))},
                                {"user_id", std::string_view(userId_)}};
    // Refilled for each event with views into userProperties_, reusing the vector's storage.
    propertyFields_.clear();
    for (const auto& [key, value] : userProperties_) propertyFields_.push_back({key, std::string_view(value)});
    // The user id is the last visit field, so a count of 1 leaves it out when empty. Append skips
    // sections without fields.
    const EventSection sections[] = {{"params", params},
                                     {"visit", EventFields(visit, userId_.empty() ? 1 : 2)},
                                     {"user_properties", EventFields(propertyFields_)}};
    file_.Append(name, sections);
}

}  // namespace engine::analytics
