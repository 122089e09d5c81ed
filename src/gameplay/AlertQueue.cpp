/*
 * Keeps alerts of every kind in one first-in, first-out list, while current_ holds the promise
 * that decides when Check may start the next. Chests are tracked only by how many are queued, so
 * ChestOpened must follow each credited chest to keep that count in step with the caller's list.
 */
#include "gameplay/AlertQueue.h"

#include <algorithm>
#include <exception>

#include "framework/Log.h"

namespace nf {

void AlertQueue::Add(AlertType type, std::any model) { alerts_.push_back(Alert{type, {}, std::move(model)}); }

void AlertQueue::AddCustom(AlertAction action) { alerts_.push_back(Alert{AlertType::Custom, std::move(action), {}}); }

void AlertQueue::AddShared(AlertType type, std::shared_ptr<void> record) {
    alerts_.push_back(Alert{type, {}, {}, std::move(record)});
}

void AlertQueue::Check(const std::vector<Chest>& chests) {
    if (!alerts_.empty() && current_.IsResolved()) {
        // Taken off the list before it runs, so an executor that adds alerts cannot disturb the
        // one it is working on.
        const Alert alert = std::move(alerts_.front());
        alerts_.erase(alerts_.begin());
        engine::Promise<void> running;
        try {
            running = execute_(alert);
        } catch (...) {
            running = engine::Promise<void>::Rejected(std::current_exception());
        }
        current_ = running.Catch([](engine::Error error) { Log::Error(error); });
    }
    // A chest stays in the profile until its popup has credited it, so quitting first loses
    // nothing.
    chestsQueued_ = std::min(chestsQueued_, chests.size());
    // With one of three chests queued, this adds the chest at index 1 and raises the count to 2.
    if (chests.size() > chestsQueued_) Add(AlertType::OpenChest, chests[chestsQueued_++]);
}

void AlertQueue::ChestOpened() {
    // The count is unsigned, so lowering it from 0 would wrap to a huge number.
    if (chestsQueued_ > 0) --chestsQueued_;
}

}  // namespace nf
