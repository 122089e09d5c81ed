// The page has no threads: each job runs where it is posted, in order. The jobs are small
// file writes into the page's in-memory file system, so a frame does not wait noticeably.
#include "platform/services/notifications/BackgroundWorker.h"

namespace engine::notify {

BackgroundWorker::~BackgroundWorker() = default;

void BackgroundWorker::Post(std::function<void()> job) {
    try {
        job();
    } catch (...) {
        // A job reports its own failures; one that throws must not stop the others.
    }
}

bool BackgroundWorker::Flush(double) { return true; }

void BackgroundWorker::Run() {}

}  // namespace engine::notify
