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
std::vector<std::function<void()>>& Queue() {
    static std::vector<std::function<void()>> q;
    return q;
}
}  // namespace

void PostToMainThread(std::function<void()> task) {
    std::lock_guard lock(QueueMutex());
    Queue().push_back(std::move(task));
}

int RunMainThreadTasks() {
    std::vector<std::function<void()>> tasks;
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
    return static_cast<int>(tasks.size());
}

}  // namespace engine
