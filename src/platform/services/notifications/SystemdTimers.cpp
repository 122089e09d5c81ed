/*
 * Schedules reminders by running systemd's command-line tools and judging them by their exit
 * codes. Check looks for the tools and a user session through the probe. CancelAll and Schedule
 * build an argument list in a static method and pass it to the runner, so both the commands and
 * the host can be replaced. The unit name prefix ties the two together: what Schedule names,
 * CancelAll finds.
 */
#include "platform/services/notifications/SystemdTimers.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>

extern char** environ;

namespace engine::notify {
namespace {

bool IsExecutableOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "";
    for (std::size_t start = 0; start < folders.size();) {
        // Without another colon the end is the string's length, so `start` passes it and the loop
        // stops. Empty entries are skipped, not read as the current folder.
        const std::size_t colon = std::min(folders.find(':', start), folders.size());
        const std::string folder = folders.substr(start, colon - start);
        if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
        start = colon + 1;
    }
    return false;
}

std::string WholeSeconds(double seconds) {
    // Rounds up and never goes below one second: 2.1 gives "3s", while 0 or a negative delay gives
    // "1s".
    return std::to_string(static_cast<long long>(std::max(1.0, std::ceil(seconds)))) + "s";
}

}  // namespace

int RunProcess(const std::vector<std::string>& argv) {
    if (argv.empty()) return -1;
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns its error code directly and does not use -1 for failure, so any nonzero
    // value means no child to wait for.
    if (started != 0) return -1;
    int status = 0;
    // A signal can interrupt the wait; giving up then would leave the child unreaped and its exit
    // code unknown.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

DesktopProbe DesktopProbe::Host() {
    return {[](const std::string& name) {
                const char* value = std::getenv(name.c_str());
                return std::string(value ? value : "");
            },
            [](const std::string& path) {
                std::error_code ec;
                return std::filesystem::exists(path, ec);
            },
            IsExecutableOnPath};
}

SystemdTimerScheduler::SystemdTimerScheduler(ProcessRunner runner, DesktopProbe probe)
    : runner_(std::move(runner)), probe_(std::move(probe)) {}

SchedulerAvailability SystemdTimerScheduler::Check() {
    for (const char* program : {"systemd-run", "systemctl", "notify-send"})
        if (!probe_.onPath(program)) return {false, std::string(program) + " is not installed"};
    const std::string runtime = probe_.environment("XDG_RUNTIME_DIR");
    if (runtime.empty()) return {false, "no user session (XDG_RUNTIME_DIR is not set)"};
    // Either path is enough; the session is refused only when both are missing.
    if (!probe_.exists(runtime + "/systemd/private") && !probe_.exists(runtime + "/bus"))
        return {false, "no user service manager is running"};
    return {true, {}};
}

std::vector<std::string> SystemdTimerScheduler::CancelCommand() {
    return {"systemctl", "--user", "--quiet", "stop", std::string(kUnitPrefix) + "*.timer"};
}

std::vector<std::string> SystemdTimerScheduler::ScheduleCommand(const PlannedNotification& notification,
                                                                const std::string& unit) {
    // The "--" ends notify-send's options, so a title that begins with a dash is still shown as
    // text.
    return {"systemd-run", "--user", "--quiet", "--collect", "--unit=" + unit,
            std::string("--description=") + kAppName + " reminder",
            "--on-active=" + WholeSeconds(notification.delaySeconds), "--timer-property=AccuracySec=1s",
            "notify-send", std::string("--app-name=") + kAppName, "--", notification.title, notification.text};
}

void SystemdTimerScheduler::CancelAll() { runner_(CancelCommand()); }

bool SystemdTimerScheduler::Schedule(const PlannedNotification& notification) {
    // The process id keeps names apart between running games and the counter within one, as in
    // "nebula-fleet-reminder-4321-1".
    const std::string unit = kUnitPrefix + std::to_string(::getpid()) + "-" + std::to_string(++sequence_);
    return runner_(ScheduleCommand(notification, unit)) == 0;
}

std::shared_ptr<ReminderScheduler> MakeSystemScheduler() { return std::make_shared<SystemdTimerScheduler>(); }

}  // namespace engine::notify
