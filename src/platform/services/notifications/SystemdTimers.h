#pragma once
// Reminders through the desktop session's user service manager: each one is a transient user
// timer that runs the desktop's notification tool when it fires, so it shows even after the
// game has quit. Programs are started with an argument vector, never through a shell.
#include <functional>
#include <string>
#include <vector>

#include "platform/services/notifications/ReminderScheduler.h"

namespace engine::notify {

// Runs a program found on PATH and waits for it; its exit code, or -1 when it could not start.
using ProcessRunner = std::function<int(const std::vector<std::string>& argv)>;
int RunProcess(const std::vector<std::string>& argv);

// What the availability check looks at; the host's environment by default.
struct DesktopProbe {
    std::function<std::string(const std::string& name)> environment;  // "" when unset
    std::function<bool(const std::string& path)> exists;
    std::function<bool(const std::string& program)> onPath;
    static DesktopProbe Host();
};

class SystemdTimerScheduler final : public ReminderScheduler {
public:
    static constexpr const char* kUnitPrefix = "nebula-fleet-reminder-";
    static constexpr const char* kAppName = "Nebula Fleet";

    explicit SystemdTimerScheduler(ProcessRunner runner = RunProcess, DesktopProbe probe = DesktopProbe::Host());

    SchedulerAvailability Check() override;
    void CancelAll() override;
    bool Schedule(const PlannedNotification& notification) override;

    static std::vector<std::string> CancelCommand();
    static std::vector<std::string> ScheduleCommand(const PlannedNotification& notification, const std::string& unit);

private:
    ProcessRunner runner_;
    DesktopProbe probe_;
    unsigned sequence_ = 0;
};

}  // namespace engine::notify
