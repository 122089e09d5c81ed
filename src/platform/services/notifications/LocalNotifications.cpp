#include "platform/services/notifications/LocalNotifications.h"

#include <nlohmann/json.hpp>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/system/Storage.h"

namespace engine::notify {
namespace {

void LogOnMainThread(std::string text, log::Level level = log::Level::Error) {
    PostToMainThread([text = std::move(text), level] { log::Write(level, text); });
}

}  // namespace

struct LocalNotifications::Desk {
    std::shared_ptr<ReminderScheduler> scheduler;
    std::optional<bool> available;  // asked once, on the worker
    bool refusalLogged = false;

    bool Available() {
        if (available) return *available;
        const SchedulerAvailability answer = scheduler ? scheduler->Check() : SchedulerAvailability{false, "none set"};
        available = answer.available;
        if (!answer.available)
            // A desktop without a notifier is normal, not a fault.
            LogOnMainThread("Reminders cannot reach the desktop after quitting (" + answer.reason +
                                "); the plan is kept in " + kPlanFile,
                            log::Level::Info);
        return *available;
    }
};

LocalNotifications::LocalNotifications(std::shared_ptr<ReminderScheduler> scheduler)
    : desk_(std::make_shared<Desk>()) {
    desk_->scheduler = std::move(scheduler);
}

LocalNotifications::~LocalNotifications() = default;

void LocalNotifications::Initialize(bool dropPlanned) {
    plan_.clear();
    if (!dropPlanned) {
        const auto kept = PlanFromJson(storage::ReadText(storage::DataPath(kPlanFile)).text.value_or(""));
        const double now = CurrentClock().Now();
        for (const auto& notification : kept.value_or(std::vector<PlannedNotification>{}))
            if (notification.fireAt > now) plan_.push_back(notification);
        return;
    }
    Commit(true, std::nullopt);
}

void LocalNotifications::SendNotification(const std::string& title, const std::string& text, double delaySeconds,
                                          const std::string& smallIcon, const std::string& largeIcon,
                                          const std::string& customData) {
    PlannedNotification notification{title, text, delaySeconds, CurrentClock().Now() + delaySeconds,
                                     smallIcon, largeIcon, customData};
    plan_.push_back(notification);
    Commit(false, std::move(notification));
}

void LocalNotifications::Commit(bool cancelFirst, std::optional<PlannedNotification> added) {
    worker_.Post([desk = desk_, path = storage::DataPath(kPlanFile), text = PlanToJson(plan_), cancelFirst,
                  added = std::move(added)] {
        std::string error;
        if (!storage::WriteTextAtomic(path, text, &error)) LogOnMainThread("Cannot keep the reminders: " + error);
        if (!desk->Available()) return;
        if (cancelFirst) desk->scheduler->CancelAll();
        if (added && !desk->scheduler->Schedule(*added) && !desk->refusalLogged) {
            desk->refusalLogged = true;
            LogOnMainThread("The desktop refused a reminder; the plan is kept in " + std::string(kPlanFile));
        }
    });
}

bool LocalNotifications::Flush(double timeoutSeconds) { return worker_.Flush(timeoutSeconds); }

std::string LocalNotifications::PlanToJson(const std::vector<PlannedNotification>& plan) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& n : plan)
        list.push_back({{"title", n.title}, {"text", n.text}, {"delaySeconds", n.delaySeconds}, {"fireAt", n.fireAt},
                        {"smallIcon", n.smallIcon}, {"largeIcon", n.largeIcon}, {"customData", n.customData}});
    return nlohmann::json{{"notifications", list}}.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<std::vector<PlannedNotification>> LocalNotifications::PlanFromJson(const std::string& text) {
    try {
        std::vector<PlannedNotification> plan;
        const nlohmann::json parsed = nlohmann::json::parse(text);
        for (const auto& n : parsed.at("notifications")) {
            PlannedNotification notification;
            notification.title = n.at("title").get<std::string>();
            notification.text = n.at("text").get<std::string>();
            notification.delaySeconds = n.at("delaySeconds").get<double>();
            notification.fireAt = n.at("fireAt").get<double>();
            notification.smallIcon = n.value("smallIcon", std::string());
            notification.largeIcon = n.value("largeIcon", std::string());
            notification.customData = n.value("customData", std::string());
            plan.push_back(std::move(notification));
        }
        return plan;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

}  // namespace engine::notify
