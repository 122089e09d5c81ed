/*
 * Turns requests for local reminders into delays and passes them to one LocalNotifications layer.
 * Package builds that layer on first use, around the scheduler set earlier or the system's, and
 * the other calls reach it through there. Flush alone looks at the layer without making it.
 */
#include "services/Notifications.h"

#include "platform/services/notifications/ReminderScheduler.h"
#include "values/GameUtils.h"

namespace nf {

std::shared_ptr<engine::notify::ReminderScheduler> Notifications::scheduler_;
std::unique_ptr<engine::notify::LocalNotifications> Notifications::package_;

engine::Promise<void> Notifications::Initialize() {
    Package().Initialize(true);
    return engine::Promise<void>::Resolved();
}

void Notifications::Reset() { Package().Initialize(true); }

void Notifications::Schedule(const std::string& title, const std::string& description, double time) {
    // The layer takes delays, so at clock time 940 a reminder for 1000 is sent with 60.
    const double delay = time - static_cast<double>(GameUtils::GetCurrentTimestamp());
    if (delay > 0) Package().SendNotification(title, description, delay);
}

void Notifications::ScheduleFromNow(const std::string& title, const std::string& description, double time) {
    if (time > 0) Package().SendNotification(title, description, time);
}

// With no layer made yet nothing is waiting, so this is true at once.
bool Notifications::Flush(double timeoutSeconds) { return !package_ || package_->Flush(timeoutSeconds); }

engine::notify::LocalNotifications& Notifications::Package() {
    if (!package_) {
        if (!scheduler_) scheduler_ = engine::notify::MakeSystemScheduler();
        package_ = std::make_unique<engine::notify::LocalNotifications>(scheduler_);
    }
    return *package_;
}

void Notifications::UseScheduler(std::shared_ptr<engine::notify::ReminderScheduler> scheduler) {
    scheduler_ = std::move(scheduler);
    // The old layer holds the previous scheduler; dropping it makes the next Package call build
    // anew, and ends references returned earlier.
    package_.reset();
}

void Notifications::ResetForTests() {
    package_.reset();
    // Tests never reach the desktop unless they hand in a scheduler themselves.
    scheduler_ = std::make_shared<engine::notify::NoReminderScheduler>("tests");
}

}  // namespace nf
