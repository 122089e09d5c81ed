// The page has no threads: jobs run on the page's only thread from the browser's event loop,
// one after another in the order handed over, soon after they were handed over (a hidden tab
// runs them too, though it draws no frames). An exchange holds the queue until it ends, so the
// order is the desktop's. Answers settle at the start of a frame, as a worker's do.
#include "platform/net/SerialWorker.h"

#include <emscripten.h>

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

void SerialWorker::Enqueue(std::function<void()> task) {
    shared_->queue.push_back(std::move(task));
    ScheduleRun(shared_);
}

void SerialWorker::ScheduleRun(const std::shared_ptr<Shared>& shared) {
    if (shared->scheduled || shared->held) return;
    shared->scheduled = true;
    // The state outlives the worker while a run is on its way.
    auto* owner = new std::shared_ptr<Shared>(shared);
    emscripten_async_call(
        [](void* arg) {
            std::unique_ptr<std::shared_ptr<Shared>> run(static_cast<std::shared_ptr<Shared>*>(arg));
            Loop(*run);
        },
        owner, 0);
}

void SerialWorker::Loop(const std::shared_ptr<Shared>& shared) {
    shared->scheduled = false;
    while (!shared->held && !shared->queue.empty()) {
        std::function<void()> task = std::move(shared->queue.front());
        shared->queue.pop_front();
        task();
    }
}

void SerialWorker::Release(const std::shared_ptr<Shared>& shared) {
    shared->held = false;
    ScheduleRun(shared);
}

}  // namespace engine::net
