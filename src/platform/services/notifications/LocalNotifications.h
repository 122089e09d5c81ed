#pragma once
// Local reminders: the plan lives in a file of the data folder ("notifications.json") and is
// handed to the desktop's scheduler, when there is one, so reminders appear after the game has
// quit. Without one the plan is still kept and nothing fails. The file and the scheduler are
// updated on a worker thread, in order; the plan in memory is current at once. Main thread.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/notifications/BackgroundWorker.h"
#include "platform/services/notifications/ReminderScheduler.h"

namespace engine::notify {

class LocalNotifications {
public:
    static constexpr const char* kPlanFile = "notifications.json";

    explicit LocalNotifications(std::shared_ptr<ReminderScheduler> scheduler);
    ~LocalNotifications();

    // With `dropPlanned`, every reminder planned before (also by an earlier run) is discarded;
    // without, the plan file's reminders still to come are kept.
    void Initialize(bool dropPlanned);
    void SendNotification(const std::string& title, const std::string& text, double delaySeconds,
                          const std::string& smallIcon = "", const std::string& largeIcon = "",
                          const std::string& customData = "");

    const std::vector<PlannedNotification>& Plan() const { return plan_; }
    // Waits for the file and the scheduler to catch up (at quit, in tests).
    bool Flush(double timeoutSeconds = 5);

    static std::string PlanToJson(const std::vector<PlannedNotification>& plan);
    // Empty when the text is not a plan.
    static std::optional<std::vector<PlannedNotification>> PlanFromJson(const std::string& text);

private:
    void Commit(bool cancelFirst, std::optional<PlannedNotification> added);

    // Shared with the jobs: the worker asks the scheduler and reports back through the log.
    struct Desk;
    std::shared_ptr<Desk> desk_;
    std::vector<PlannedNotification> plan_;
    BackgroundWorker worker_;  // last: stopped first, while the rest still exists
};

}  // namespace engine::notify
