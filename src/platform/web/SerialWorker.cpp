// The page has no threads: a job runs on the main thread at the start of the next frame, in
// the order handed over, and its answer settles one frame later, as a worker's would.
#include "platform/net/SerialWorker.h"

namespace engine::net {

SerialWorker::SerialWorker(AtExit atExit) : atExit_(atExit) { PostToMainThread([] {}); }

SerialWorker::~SerialWorker() {
    if (atExit_ == AtExit::Cancel) epoch_->cancelled = true;
}

std::shared_ptr<SerialWorker::Epoch> SerialWorker::CurrentEpoch() { return epoch_; }

void SerialWorker::CancelAll() {
    epoch_->cancelled = true;
    epoch_ = std::make_shared<Epoch>();
}

void SerialWorker::Abandon() {
    epoch_->abandoned = true;
    epoch_->cancelled = true;
    epoch_ = std::make_shared<Epoch>();
}

void SerialWorker::Enqueue(std::function<void()> task) { PostToMainThread(std::move(task)); }

void SerialWorker::Loop() {}

}  // namespace engine::net
