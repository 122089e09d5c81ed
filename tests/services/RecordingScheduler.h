#pragma once
// A desktop scheduler that only records what it was asked, from whichever thread asks.
#include <chrono>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include "platform/services/notifications/ReminderScheduler.h"

namespace nf::test {

class RecordingScheduler final : public engine::notify::ReminderScheduler {
public:
    explicit RecordingScheduler(bool available = true, bool accepts = true) : available_(available), accepts_(accepts) {}

    // Each schedule takes this long, as starting a desktop program does.
    std::chrono::milliseconds slowness{0};

    engine::notify::SchedulerAvailability Check() override {
        std::lock_guard lock(mutex_);
        ++checks_;
        return {available_, "recording only"};
    }
    void CancelAll() override {
        std::lock_guard lock(mutex_);
        calls_.push_back("cancel");
    }
    bool Schedule(const engine::notify::PlannedNotification& notification) override {
        std::this_thread::sleep_for(slowness);
        std::lock_guard lock(mutex_);
        calls_.push_back("schedule");
        scheduled_.push_back(notification);
        return accepts_;
    }

    // "cancel" and "schedule" in the order asked.
    std::vector<std::string> Calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    std::vector<engine::notify::PlannedNotification> Scheduled() const {
        std::lock_guard lock(mutex_);
        return scheduled_;
    }
    int Checks() const {
        std::lock_guard lock(mutex_);
        return checks_;
    }

private:
    mutable std::mutex mutex_;
    bool available_;
    bool accepts_;
    int checks_ = 0;
    std::vector<std::string> calls_;
    std::vector<engine::notify::PlannedNotification> scheduled_;
};

}  // namespace nf::test
