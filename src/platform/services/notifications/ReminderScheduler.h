#pragma once
// How the desktop shows a planned reminder once the game has quit. Calls come from the
// notifications' worker thread, one at a time.
#include <memory>
#include <string>

namespace engine::notify {

struct PlannedNotification {
    std::string title;
    std::string text;
    double delaySeconds = 0;  // as asked, from the moment it was planned
    double fireAt = 0;        // Unix seconds
    std::string smallIcon;
    std::string largeIcon;
    std::string customData;

    bool operator==(const PlannedNotification&) const = default;
};

struct SchedulerAvailability {
    bool available = false;
    std::string reason;  // why not, when not
};

class ReminderScheduler {
public:
    virtual ~ReminderScheduler() = default;
    virtual SchedulerAvailability Check() = 0;
    // Removes every reminder this game scheduled before, in this run or an earlier one.
    virtual void CancelAll() = 0;
    // False when the desktop refused it.
    virtual bool Schedule(const PlannedNotification& notification) = 0;
};

// This platform's scheduler: the desktop session's timers, or none in a browser page.
std::shared_ptr<ReminderScheduler> MakeSystemScheduler();

// For desktops without a way to remind: never available.
class NoReminderScheduler final : public ReminderScheduler {
public:
    explicit NoReminderScheduler(std::string reason) : reason_(std::move(reason)) {}
    SchedulerAvailability Check() override { return {false, reason_}; }
    void CancelAll() override {}
    bool Schedule(const PlannedNotification&) override { return false; }

private:
    std::string reason_;
};

}  // namespace engine::notify
