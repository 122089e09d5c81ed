#pragma once
// One thread that runs jobs in the order they were posted, so slow work (disk writes, starting
// desktop programs) never holds up a frame. Jobs must not touch the engine or its log.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::notify {

class BackgroundWorker {
public:
    // Room for a few waiting jobs, so posting them allocates nothing.
    BackgroundWorker() {
        jobs_.reserve(kReserved);
        running_.reserve(kReserved);
    }
    // Runs what is still queued, then stops the thread.
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    void Post(std::function<void()> job);
    // Waits until every job posted so far has run; false when the time ran out first.
    bool Flush(double timeoutSeconds);

private:
    static constexpr std::size_t kReserved = 8;
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    // Posted jobs, and the ones the thread runs now: swapped, so both keep their storage.
    std::vector<std::function<void()>> jobs_;
    std::vector<std::function<void()>> running_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine::notify
