/*
 * Carries each change of the reminder plan from memory to the plan file and the desktop.
 * Initialize and SendNotification edit the plan and record in `change_` what is new; Commit passes
 * that on at once, or leaves it to the last Batch. HandOver copies the plan into the Desk under
 * its mutex and posts a Drain unless one is already queued. On the worker, Drain takes the copy,
 * writes the file, then tells the scheduler. Plans are copied whole, so the two threads share no
 * entries outside that mutex.
 */
#include "platform/services/notifications/LocalNotifications.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/services/JsonText.h"
#include "platform/system/Storage.h"

namespace engine::notify {
namespace {

// Worker code reports through here because jobs must not write to the log themselves. The text is
// moved into the posted call, so it outlives the job that built it.
void LogOnMainThread(std::string text, log::Level level = log::Level::Error) {
    PostToMainThread([text = std::move(text), level] { log::Write(level, text); });
}

// A plan copied entry by entry over the entries of earlier copies: the list never shrinks, so
// its strings keep their storage; the first `size` entries are the plan.
struct KeptPlan {
    std::vector<PlannedNotification> entries;
    std::size_t size = 0;

    // Copies over existing entries first and appends only past the end. After a plan of three,
    // assigning a plan of one leaves three entries but sets `size` to 1, so View shows just the
    // new one.
    void Assign(std::span<const PlannedNotification> from) {
        for (std::size_t i = 0; i < from.size(); ++i) {
            if (i < entries.size()) entries[i] = from[i];
            else entries.push_back(from[i]);
        }
        size = from.size();
    }
    std::span<const PlannedNotification> View() const { return {entries.data(), size}; }
    // Adds blank entries without touching `size`, so the visible plan stays the same. A view taken
    // earlier may dangle afterwards, since the resize can move the entries.
    void Reserve(std::size_t count, std::size_t textBytes) {
        if (entries.size() < count) entries.resize(count);
        for (auto& entry : entries) {
            entry.title.reserve(textBytes);
            entry.text.reserve(textBytes);
        }
    }
};

// Room for the plan file's text: the two texts of each entry, its keys and numbers.
std::size_t PlanTextBytes(std::size_t count, std::size_t textBytes) { return count * (2 * textBytes + 256) + 64; }

}  // namespace

// Meeting point of the two threads. The main thread sets `scheduler` before it posts a job, and
// later touches only `handed` and `drainPosted`, under the mutex. The worker uses the remaining
// members without a lock, which holds only as long as a single thread runs the jobs.
struct LocalNotifications::Desk {
    // What the main thread hands over; the worker copies it into `taken` (both keep storage).
    struct Handed {
        KeptPlan plan;
        std::string path;
        bool cancelFirst = false;
        std::size_t firstAdded = 0;  // the reminders from here on are new to the desktop
        bool waiting = false;
    };

    std::shared_ptr<ReminderScheduler> scheduler;
    std::mutex mutex;
    Handed handed;             // under `mutex`
    bool drainPosted = false;  // under `mutex`

    // The worker's alone.
    Handed taken;
    std::string text;
    std::optional<std::string> onDisk;  // the plan file's text, once read
    std::string onDiskPath;
    bool diskRead = false;
    KeptPlan desktopPlan;  // what the desktop holds, when known
    bool desktopKnown = false;
    std::optional<bool> available;  // asked once
    bool refusalLogged = false;
    std::size_t textReserve = 0;

    bool Available() {
        if (available) return *available;
        // A null scheduler counts as unavailable, so code that has passed this check may use the
        // pointer without testing it again.
        const SchedulerAvailability answer = scheduler ? scheduler->Check() : SchedulerAvailability{false, "none set"};
        available = answer.available;
        if (!answer.available)
            // A desktop without a notifier is normal, not a fault.
            LogOnMainThread("Reminders cannot reach the desktop after quitting (" + answer.reason +
                                "); the plan is kept in " + kPlanFile,
                            log::Level::Info);
        return *available;
    }

    // The mutex is held just for the copy; disk writes and scheduler calls come after it, so
    // HandOver never waits for them. `drainPosted` is cleared under the same lock that takes the
    // change, so a change arriving later posts a new Drain and is not lost.
    void Drain() {
        {
            std::lock_guard lock(mutex);
            drainPosted = false;
            if (!handed.waiting) return;
            taken.plan.Assign(handed.plan.View());
            taken.path = handed.path;
            taken.cancelFirst = handed.cancelFirst;
            taken.firstAdded = handed.firstAdded;
            handed.waiting = false;
            // Left set, this would make the next plain addition cancel the reminders already on
            // the desktop.
            handed.cancelFirst = false;
        }
        WriteFile();
        TellDesktop();
    }

    void WriteFile() {
        WritePlanJson(taken.plan.View(), text);
        // The file is read once for each new path, and from then on `onDisk` stands in for its
        // content. A changed data folder has a different path and so forces a fresh read before
        // the comparison.
        if (!diskRead || onDiskPath != taken.path) {
            onDiskPath = taken.path;
            onDisk = storage::ReadText(taken.path).text;
            if (onDisk) onDisk->reserve(textReserve);
            diskRead = true;
        }
        if (onDisk == text) return;
        std::string error;
        if (!storage::WriteTextAtomic(taken.path, text, &error)) {
            LogOnMainThread("Cannot keep the reminders: " + error);
            // `onDisk` keeps its old value here, so the next Drain sees a difference and tries the
            // write again, even if the plan has not changed since.
            return;
        }
        if (!onDisk) onDisk.emplace().reserve(textReserve);
        *onDisk = text;
    }

    void TellDesktop() {
        if (!Available()) return;
        // The same plan again (asked twice in one moment) changes nothing on the desktop.
        const auto plan = taken.plan.View();
        const auto held = desktopPlan.View();
        // Skipping is allowed only when the desktop's content is known and this change would
        // replace all of it. A plain addition always goes on to the loop below.
        if (taken.cancelFirst && desktopKnown && std::equal(plan.begin(), plan.end(), held.begin(), held.end())) return;
        if (taken.cancelFirst) scheduler->CancelAll();
        bool accepted = true;
        // Entries before `firstAdded` were handled by an earlier change. With four entries and
        // `firstAdded` 2, only indexes 2 and 3 are scheduled; after a cancel it is 0, so the whole
        // plan is.
        for (std::size_t i = taken.firstAdded; i < plan.size(); ++i) {
            if (scheduler->Schedule(plan[i])) continue;
            accepted = false;
            if (!refusalLogged) {
                refusalLogged = true;
                LogOnMainThread("The desktop refused a reminder; the plan is kept in " + std::string(kPlanFile));
            }
        }
        // Knowledge starts with a cancel, because reminders from an earlier run may still be
        // scheduled until then. One refusal ends it, since the desktop then holds less than the
        // plan, and the next cancelling change is carried out in full.
        desktopKnown = (desktopKnown || taken.cancelFirst) && accepted;
        if (desktopKnown) desktopPlan.Assign(plan);
    }

    // Worker side of LocalNotifications::Reserve.
    void Reserve(std::size_t count, std::size_t textBytes) {
        taken.plan.Reserve(count, textBytes);
        desktopPlan.Reserve(count, textBytes);
        textReserve = std::max(textReserve, PlanTextBytes(count, textBytes));
        text.reserve(textReserve);
        if (onDisk) onDisk->reserve(textReserve);
    }
};

LocalNotifications::LocalNotifications(std::shared_ptr<ReminderScheduler> scheduler)
    : desk_(std::make_shared<Desk>()) {
    desk_->scheduler = std::move(scheduler);
}

LocalNotifications::~LocalNotifications() = default;

LocalNotifications::Batch::~Batch() {
    // With two nested batches the count goes from 2 to 1 and nothing happens, then from 1 to 0 and
    // the collected change leaves. HandOver does nothing when no change is pending.
    if (--owner_.held_ == 0) owner_.HandOver();
}

void LocalNotifications::Initialize(bool dropPlanned) {
    Discard();
    if (!dropPlanned) {
        const auto kept = PlanFromJson(storage::ReadText(storage::DataPath(kPlanFile)).text.value_or(""));
        const double now = CurrentClock().Now();
        // With the clock at 1000, a reminder due at 900 or exactly 1000 is dropped and one due at
        // 1600 is kept.
        for (const auto& notification : kept.value_or(std::vector<PlannedNotification>{}))
            if (notification.fireAt > now) plan_.push_back(notification);
        // Kept reminders are marked as already handed over. The next SendNotification therefore
        // schedules only its own entry, and the kept ones are not scheduled a second time.
        change_ = {false, false, plan_.size()};
        return;
    }
    Commit(true);
}

void LocalNotifications::SendNotification(const std::string& title, const std::string& text, double delaySeconds,
                                          const std::string& smallIcon, const std::string& largeIcon,
                                          const std::string& customData) {
    // Only the first addition of a pending change sets the start. If a batch adds two reminders to
    // a plan of two, it stays at 2 and covers both; after a pending cancel it stays at 0.
    if (!change_.pending) change_.firstAdded = plan_.size();
    // An entry discarded earlier is written over, so its strings keep their storage.
    PlannedNotification notification;
    if (!spare_.empty()) {
        notification = std::move(spare_.back());
        spare_.pop_back();
    }
    // A reused entry still holds its old values, so every field has to be assigned here. A field
    // added to PlannedNotification needs its own line, or it would carry over from a discarded
    // reminder.
    notification.title = title;
    notification.text = text;
    notification.delaySeconds = delaySeconds;
    notification.fireAt = CurrentClock().Now() + delaySeconds;
    notification.smallIcon = smallIcon;
    notification.largeIcon = largeIcon;
    notification.customData = customData;
    plan_.push_back(std::move(notification));
    Commit(false);
}

// Last first, so the next plan's first entry takes back the first entry's storage.
void LocalNotifications::Discard() {
    for (auto it = plan_.rbegin(); it != plan_.rend(); ++it) spare_.push_back(std::move(*it));
    plan_.clear();
}

void LocalNotifications::Reserve(std::size_t count, std::size_t textBytes) {
    plan_.reserve(count);
    while (plan_.size() + spare_.size() < count) spare_.emplace_back();
    for (auto* list : {&plan_, &spare_})
        for (auto& entry : *list) {
            entry.title.reserve(textBytes);
            entry.text.reserve(textBytes);
        }
    {
        std::lock_guard lock(desk_->mutex);
        desk_->handed.plan.Reserve(count, textBytes);
        // Matches how HandOver builds the path: the folder, one slash, then the file name.
        desk_->handed.path.reserve(storage::DataFolder().size() + 1 + std::strlen(kPlanFile));
    }
    worker_.Post([desk = desk_, count, textBytes] { desk->Reserve(count, textBytes); });
}

void LocalNotifications::Commit(bool cancelFirst) {
    if (cancelFirst) {
        change_.cancelFirst = true;
        change_.firstAdded = 0;
    }
    change_.pending = true;
    // While a Batch is held the change just stays in `change_`, and later ones merge into it.
    if (held_ == 0) HandOver();
}

void LocalNotifications::HandOver() {
    if (!change_.pending) return;
    bool post = false;
    {
        std::lock_guard lock(desk_->mutex);
        Desk::Handed& handed = desk_->handed;
        // A change the worker has not taken yet is folded into this one.
        if (change_.cancelFirst) {
            // A cancel replaces whatever was waiting: the worker clears the desktop, then
            // schedules the plan from its first entry.
            handed.cancelFirst = true;
            handed.firstAdded = 0;
        } else if (!handed.waiting) {
            // An untaken change keeps its earlier, lower start. If index 2 is waiting and index 3
            // is added, the start stays 2, so both get scheduled. A waiting cancel likewise keeps
            // its start of 0.
            handed.firstAdded = change_.firstAdded;
        }
        handed.plan.Assign(plan_);
        handed.path = storage::DataFolder();
        handed.path += '/';
        handed.path += kPlanFile;
        handed.waiting = true;
        post = !desk_->drainPosted;
        desk_->drainPosted = true;
    }
    change_ = {false, false, plan_.size()};
    // The plain pointer relies on `worker_` being the last member: it is destroyed first and
    // finishes its queue while `desk_` still exists.
    if (post) worker_.Post([desk = desk_.get()] { desk->Drain(); });
}

bool LocalNotifications::Flush(double timeoutSeconds) { return worker_.Flush(timeoutSeconds); }

std::string LocalNotifications::PlanToJson(const std::vector<PlannedNotification>& plan) {
    std::string text;
    WritePlanJson(plan, text);
    return text;
}

// {"notifications": [...]} in the two-space pretty form, each entry's keys in sorted order.
void LocalNotifications::WritePlanJson(std::span<const PlannedNotification> plan, std::string& out) {
    using json_text::AppendIndent;
    using json_text::AppendNumber;
    using json_text::AppendString;
    constexpr int kStep = 2;
    out.clear();
    out += '{';
    AppendIndent(out, 1, kStep);
    out += "\"notifications\": ";
    if (plan.empty()) {
        out += "[]";
    } else {
        out += '[';
        for (std::size_t i = 0; i < plan.size(); ++i) {
            const PlannedNotification& n = plan[i];
            if (i > 0) out += ',';
            AppendIndent(out, 2, kStep);
            out += '{';
            // Writes the separator, indent and quoted name before each value. Names go out
            // unescaped, so they must be plain literals. The order of the calls below fixes the
            // key order, and the worker compares whole texts, so the same plan must always give
            // the same text.
            const auto key = [&out](const char* name, bool first) {
                if (!first) out += ',';
                AppendIndent(out, 3, kStep);
                out += '"';
                out += name;
                out += "\": ";
            };
            key("customData", true);
            AppendString(out, n.customData);
            key("delaySeconds", false);
            AppendNumber(out, n.delaySeconds);
            key("fireAt", false);
            AppendNumber(out, n.fireAt);
            key("largeIcon", false);
            AppendString(out, n.largeIcon);
            key("smallIcon", false);
            AppendString(out, n.smallIcon);
            key("text", false);
            AppendString(out, n.text);
            key("title", false);
            AppendString(out, n.title);
            AppendIndent(out, 2, kStep);
            out += '}';
        }
        AppendIndent(out, 1, kStep);
        out += ']';
    }
    AppendIndent(out, 0, kStep);
    out += '}';
}

// One bad entry rejects the whole text: a missing title, text, delay or time, or a value of the
// wrong type, throws and gives an empty result. Icons and custom data may be missing and become
// empty strings.
std::optional<std::vector<PlannedNotification>> LocalNotifications::PlanFromJson(const std::string& text) {
    try {
        std::vector<PlannedNotification> plan;
        const nlohmann::json parsed = nlohmann::json::parse(text);
        for (const auto& n : parsed.at("notifications")) {
            PlannedNotification notification;
            notification.title = n.at("title").get<std::string>();
            notification.text = n.at("text").get<std::string>();
            notification.delaySeconds = n.at("delaySeconds").get<double>();
            notification.fireAt = n.at("fireAt").get<double>();
            notification.smallIcon = n.value("smallIcon", std::string());
            notification.largeIcon = n.value("largeIcon", std::string());
            notification.customData = n.value("customData", std::string());
            plan.push_back(std::move(notification));
        }
        return plan;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

}  // namespace engine::notify
