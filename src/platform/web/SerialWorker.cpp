// The page has no threads: a job runs on the main thread at the start of the next frame, in
// the order handed over, and its answer settles one frame later, as a worker's would.
#include "platform/net/SerialWorker.h"

namespace engine::net {

SerialWorker::SerialWorker(AtExit atExit) : atExit_(atExit) { PostToMainThread([] {}); }

SerialWorker::~SerialWorker() {
    if (atExit_ == AtExit::Cancel) shared_->epoch->cancelled = true;
}

std::shared_ptr<SerialWorker::Epoch> SerialWorker::CurrentEpoch() { return shared_->epoch; }

void SerialWorker::CancelAll() {
    shared_->epoch->cancelled = true;
    shared_->epoch = std::make_shared<Epoch>();
}

void SerialWorker::Abandon() {
    shared_->epoch->abandoned = true;
    shared_->epoch->cancelled = true;
    shared_->epoch = std::make_shared<Epoch>();
}

void SerialWorker::Enqueue(std::function<void()> task) { PostToMainThread(std::move(task)); }

void SerialWorker::Loop(const std::shared_ptr<Shared>&) {}

}  // namespace engine::net
