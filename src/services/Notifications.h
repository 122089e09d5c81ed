#pragma once
// Local reminders: plan a notification for a moment, or after a delay. The reminders are kept
// by the local-notifications layer, which hands them to the desktop when it can. Static, main
// thread only.
#include <memory>
#include <string>

#include "platform/Promise.h"
#include "platform/services/notifications/LocalNotifications.h"

namespace nf {

class Notifications {
public:
    // Module entry: starts the layer, discarding what was planned before. Ready at once.
    static engine::Promise<void> Initialize();
    // Discards every reminder planned so far.
    static void Reset();
    // `time` is a Unix time in seconds; nothing when it is not in the future.
    static void Schedule(const std::string& title, const std::string& description, double time);
    // `time` is a delay in seconds; nothing when it is not positive.
    static void ScheduleFromNow(const std::string& title, const std::string& description, double time);

    // Changes made while the returned hold lives reach the desktop as one.
    static engine::notify::LocalNotifications::Batch Hold() { return engine::notify::LocalNotifications::Batch(Package()); }

    // Waits for the layer to hand the plan over (at quit).
    static bool Flush(double timeoutSeconds = 5);
    static engine::notify::LocalNotifications& Package();
    // The desktop scheduler the layer is made with; the desktop's own unless set before.
    static void UseScheduler(std::shared_ptr<engine::notify::ReminderScheduler> scheduler);

    static void ResetForTests();

private:
    static std::shared_ptr<engine::notify::ReminderScheduler> scheduler_;
    static std::unique_ptr<engine::notify::LocalNotifications> package_;
};

}  // namespace nf
