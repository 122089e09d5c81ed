#include "platform/net/SerialWorker.h"

namespace engine::net {

SerialWorker::SerialWorker(AtExit atExit) : atExit_(atExit) {
    // Answers go through the main-thread queue: created first, it outlives this worker even
    // when both are statics.
    PostToMainThread([] {});
    thread_ = std::thread([this] { Loop(); });
}

SerialWorker::~SerialWorker() {
    {
        std::lock_guard lock(mutex_);
        if (atExit_ == AtExit::Cancel) epoch_->cancelled = true;
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

std::shared_ptr<SerialWorker::Epoch> SerialWorker::CurrentEpoch() {
    std::lock_guard lock(mutex_);
    return epoch_;
}

void SerialWorker::CancelAll() {
    std::lock_guard lock(mutex_);
    epoch_->cancelled = true;
    epoch_ = std::make_shared<Epoch>();
}

void SerialWorker::Abandon() {
    std::lock_guard lock(mutex_);
    epoch_->abandoned = true;
    epoch_->cancelled = true;
    epoch_ = std::make_shared<Epoch>();
}

Promise<HttpResponse> SerialWorker::Exchange(HttpRequest request) {
    return Run<HttpResponse>([request = std::move(request)](const CancelFlag& cancelled) { return Perform(request, &cancelled); });
}

void SerialWorker::Enqueue(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void SerialWorker::Loop() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        task();
    }
}

}  // namespace engine::net
