#include "platform/MainThread.h"

#include <mutex>
#include <vector>

#include "platform/Log.h"
#include "platform/Promise.h"

namespace engine {
namespace {
std::mutex& QueueMutex() {
    static std::mutex m;
    return m;
}
std::vector<MainThreadTask>& Queue() {
    static std::vector<MainThreadTask> q;
    return q;
}
}  // namespace

void PostToMainThread(MainThreadTask task) {
    std::lock_guard lock(QueueMutex());
    Queue().push_back(std::move(task));
}

int RunMainThreadTasks() {
    // The queue and this list trade storage, so posting small tasks allocates nothing; a task
    // that runs the queue itself gets a list of its own.
    static std::vector<MainThreadTask> spare;
    static bool running = false;
    std::vector<MainThreadTask> tasks;
    if (!running) tasks.swap(spare);
    const bool outer = !running;
    running = true;
    {
        std::lock_guard lock(QueueMutex());
        tasks.swap(Queue());
    }
    for (auto& task : tasks) {
        try {
            task();
        } catch (...) {
            log::Error("Main-thread task failed: " + ErrorText(std::current_exception()));
        }
    }
    const int ran = static_cast<int>(tasks.size());
    if (outer) {
        tasks.clear();
        spare.swap(tasks);
        running = false;
    }
    return ran;
}

}  // namespace engine
