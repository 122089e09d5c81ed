#include "platform/system/SystemOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>
#include <vector>

extern char** environ;

namespace engine::app {

// Starts the opener without waiting for it; a worker reaps it so no zombie is left.
bool LaunchSystemOpener(const std::string& url) {
    std::string arg0 = "xdg-open";
    std::string arg1 = url;
    std::vector<char*> argv = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) return false;
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace engine::app
