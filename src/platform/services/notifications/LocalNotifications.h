#pragma once
// Local reminders: the plan lives in a file of the data folder ("notifications.json") and is
// handed to the desktop's scheduler, when there is one, so reminders appear after the game has
// quit. Without one the plan is still kept and nothing fails. The file and the scheduler are
// updated on a worker thread, in order; the plan in memory is current at once. Changes made
// while a Batch is held reach the worker as one, when the last Batch ends; the file is written
// only when its text changes, and the desktop is told only when the plan changes. Main thread.
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/services/notifications/BackgroundWorker.h"
#include "platform/services/notifications/ReminderScheduler.h"

namespace engine::notify {

class LocalNotifications {
public:
    static constexpr const char* kPlanFile = "notifications.json";

    explicit LocalNotifications(std::shared_ptr<ReminderScheduler> scheduler);
    ~LocalNotifications();

    // With `dropPlanned`, every reminder planned before (also by an earlier run) is discarded;
    // without, the plan file's reminders still to come are kept.
    void Initialize(bool dropPlanned);
    void SendNotification(const std::string& title, const std::string& text, double delaySeconds,
                          const std::string& smallIcon = "", const std::string& largeIcon = "",
                          const std::string& customData = "");

    // Holds the hand-over to the worker while it lives (nested ones too).
    class Batch {
    public:
        explicit Batch(LocalNotifications& owner) : owner_(owner) { ++owner_.held_; }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        LocalNotifications& owner_;
    };

    // Makes room for plans of `count` reminders with texts up to `textBytes` long, here and on
    // the worker, so that planning them later allocates nothing.
    void Reserve(std::size_t count, std::size_t textBytes);

    const std::vector<PlannedNotification>& Plan() const { return plan_; }
    // Waits for the file and the scheduler to catch up (at quit, in tests).
    bool Flush(double timeoutSeconds = 5);

    static std::string PlanToJson(const std::vector<PlannedNotification>& plan);
    // The same text, written over `out` (whose storage is kept).
    static void WritePlanJson(std::span<const PlannedNotification> plan, std::string& out);
    // Empty when the text is not a plan.
    static std::optional<std::vector<PlannedNotification>> PlanFromJson(const std::string& text);

private:
    // A change not yet handed over: everything planned before was discarded, and the
    // reminders from `firstAdded` on were added since.
    struct Change {
        bool pending = false;
        bool cancelFirst = false;
        std::size_t firstAdded = 0;
    };
    void Discard();
    void Commit(bool cancelFirst);
    void HandOver();

    // Shared with the worker: the plan handed over and what the worker keeps between runs.
    struct Desk;
    std::shared_ptr<Desk> desk_;
    std::vector<PlannedNotification> plan_;
    std::vector<PlannedNotification> spare_;  // discarded entries, reused with their storage
    Change change_;
    int held_ = 0;
    BackgroundWorker worker_;  // last: stopped first, while the rest still exists
};

}  // namespace engine::notify
