/*
 * Runs queued tasks on one thread, first in, first out, and cancels them by epoch. A job keeps the
 * epoch current when it was handed over; raising that epoch's flags and putting a new one in place
 * reaches the jobs so far and spares later ones. One mutex guards the queue, the epoch pointer and
 * the stopping and done flags.
 */
#include "platform/net/SerialWorker.h"

namespace engine::net {

SerialWorker::SerialWorker(AtExit atExit) : atExit_(atExit) {
    // Answers go through the main-thread queue: created first, it outlives this worker even
    // when both are statics.
    PostToMainThread([] {});
    thread_ = std::thread([shared = shared_] { Loop(shared); });
}

SerialWorker::~SerialWorker() {
    std::unique_lock lock(shared_->mutex);
    if (atExit_ == AtExit::Cancel) shared_->epoch->cancelled = true;
    shared_->stopping = true;
    shared_->wake.notify_all();
    const auto isDone = [this] { return shared_->done; };
    // With Finish the queue has 800 ms to drain before flags are raised and waiting tasks dropped,
    // then 200 ms more. With Cancel the flags are up already, but queued tasks still pass through
    // the loop.
    if (!shared_->ended.wait_for(lock, kFinishGrace, isDone)) {
        shared_->epoch->cancelled = true;
        shared_->queue.clear();
        shared_->ended.wait_for(lock, kCancelGrace, isDone);
    }
    const bool done = shared_->done;
    lock.unlock();
    // Once done is set the thread has only to return, so the join is brief; otherwise it is
    // detached and lives on its own reference to the shared state.
    if (done) thread_.join();
    else thread_.detach();
}

std::shared_ptr<SerialWorker::Epoch> SerialWorker::CurrentEpoch() {
    std::lock_guard lock(shared_->mutex);
    return shared_->epoch;
}

void SerialWorker::CancelAll() {
    std::lock_guard lock(shared_->mutex);
    shared_->epoch->cancelled = true;
    shared_->epoch = std::make_shared<Epoch>();
}

void SerialWorker::Abandon() {
    std::lock_guard lock(shared_->mutex);
    // Set before cancelled, so a job that ends because of the cancel flag already finds its epoch
    // abandoned and its answer is dropped.
    shared_->epoch->abandoned = true;
    shared_->epoch->cancelled = true;
    shared_->epoch = std::make_shared<Epoch>();
}

Promise<std::optional<HttpResponse>> SerialWorker::ExchangeWhenDue(std::function<std::optional<HttpRequest>()> makeRequest) {
    return Run<std::optional<HttpResponse>>(
        [makeRequest = std::move(makeRequest)](const CancelFlag& cancelled) -> std::optional<HttpResponse> {
            const std::optional<HttpRequest> request = makeRequest();
            if (!request) return std::nullopt;
            return Perform(*request, &cancelled);
        });
}

void SerialWorker::Enqueue(std::function<void()> task) {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->queue.push_back(std::move(task));
    }
    shared_->wake.notify_one();
}

void SerialWorker::Loop(const std::shared_ptr<Shared>& shared) {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(shared->mutex);
            shared->wake.wait(lock, [&] { return shared->stopping || !shared->queue.empty(); });
            // Tests the queue, not stopping: with three tasks left at shutdown, all three are
            // taken before done is set, unless the destructor clears them.
            if (shared->queue.empty()) {
                shared->done = true;
                shared->ended.notify_all();
                return;
            }
            task = std::move(shared->queue.front());
            shared->queue.pop_front();
        }
        // Runs without the lock, so other threads can enqueue or cancel during a long job.
        task();
    }
}

}  // namespace engine::net
