#pragma once
// The queue of everything that interrupts play. Alerts run strictly one after another: at a
// check the next one starts once the promise of the one before has settled (a rejection is
// logged and counts as over). The chests waiting in the profile join the queue one per check.
#include <any>
#include <cstddef>
#include <functional>
#include <vector>

#include "gameplay/GameplayTypes.h"
#include "platform/Promise.h"
#include "config/ConfigTypes.h"

namespace nf {

class AlertQueue {
public:
    // Runs one alert; its promise says when the alert is over.
    using Executor = std::function<engine::Promise<void>(const Alert&)>;

    explicit AlertQueue(Executor execute) : execute_(std::move(execute)) {}

    void Add(AlertType type, std::any model = {});
    void AddCustom(AlertAction action);
    void AddShared(AlertType type, std::shared_ptr<void> record);
    // Starts the next alert when the last one is over, then queues the oldest chest of
    // `chests` (the profile's) that does not wait in the queue yet.
    void Check(const std::vector<Chest>& chests);
    // A chest's popup credited it, so it has left the profile's list.
    void ChestOpened();

    const std::vector<Alert>& Pending() const { return alerts_; }
    void Clear() { alerts_.clear(); }
    bool Running() const { return !current_.IsResolved(); }

private:
    Executor execute_;
    std::vector<Alert> alerts_;
    engine::Promise<void> current_ = engine::Promise<void>::Resolved();
    // The front chests of the profile's list that already wait in the queue.
    std::size_t chestsQueued_ = 0;
};

}  // namespace nf
