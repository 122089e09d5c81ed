/*
 * Runs posted jobs on one background thread that starts with the first Post. Run swaps the whole
 * queue into a second list and works through it with the mutex released, so posting never waits
 * for a job. Flush waits for an empty queue and a finished batch; the destructor lets Run drain
 * the queue before joining.
 */
#include "platform/services/notifications/BackgroundWorker.h"

#include <chrono>

namespace engine::notify {

BackgroundWorker::~BackgroundWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void BackgroundWorker::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

bool BackgroundWorker::Flush(double timeoutSeconds) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), [this] { return jobs_.empty() && !busy_; });
}

void BackgroundWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, and nothing left
        running_.swap(jobs_);
        busy_ = true;
        lock.unlock();
        for (auto& job : running_) {
            try {
                job();
            } catch (...) {
                // A job reports its own failures; one that throws must not end the thread.
            }
        }
        // Cleared while still unlocked, because destroying a job destroys what it captured, and
        // that must not run under the mutex.
        running_.clear();
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

}  // namespace engine::notify
