#include "services/PlanNotifications.h"

#include <algorithm>

#include "framework/Localization.h"
#include "framework/Log.h"
#include "framework/LumoraModule.h"
#include "platform/NumberText.h"
#include "services/Notifications.h"
#include "values/GameUtils.h"

namespace nf {

std::vector<PlanNotifications::Phrase> PlanNotifications::phrases_;

namespace {

struct Reminder {
    const char* textPrefix;
    int textCount;
    double delay;
};

constexpr int kTitleCount = 8;
constexpr Reminder kReminders[] = {
    {"notifications.reward", 6, 3600},
    {"notifications.back", 6, 86400},
    {"notifications.back", 6, 172800},
    {"notifications.back", 6, 604800},
};

// The prefix followed by a whole number drawn from 1 to `count`, translated.
std::string DrawText(const std::string& prefix, int count) {
    return Localization::Translate(prefix + std::to_string(GameUtils::RandomRange(1, count + 1)));
}

// Shortest decimal form that reads back the same: 3600, 0.5.
std::string DecimalText(double value) {
    return engine::text::Shortest(value);
}

}  // namespace

void PlanNotifications::PlanNotificationsContainer::Awake() {
    InvokeRepeating(&PlanNotifications::ForcePlan, kTickSeconds, kTickSeconds);
}

engine::Promise<void> PlanNotifications::Initialize() {
    LumoraModule::CreateSceneObject()->AddComponent<PlanNotificationsContainer>();
    ChangePhrases();
    return engine::Promise<void>::Resolved();
}

void PlanNotifications::ChangePhrases() {
    phrases_.clear();
    std::size_t longest = 0;
    for (const Reminder& reminder : kReminders) {
        phrases_.push_back({DrawText("notifications.title", kTitleCount), DrawText(reminder.textPrefix, reminder.textCount),
                            reminder.delay});
        longest = std::max({longest, phrases_.back().title.size(), phrases_.back().desc.size()});
    }
    // The minute's plans then reuse what this makes room for.
    Notifications::Package().Reserve(phrases_.size(), longest);
}

// The minute's plan goes to the reminders layer as one change.
void PlanNotifications::ForcePlan() {
    Log::Message("Phrases planned");
    const auto batch = Notifications::Hold();
    Notifications::Reset();
    static std::string line;  // keeps its storage from one plan to the next
    for (const Phrase& phrase : phrases_) {
        if (Log::IsDebug()) {
            line.assign(phrase.title).append(" > ").append(phrase.desc).append(" > ").append(DecimalText(phrase.time));
            Log::Message(line);
        }
        Notifications::ScheduleFromNow(phrase.title, phrase.desc, phrase.time);
    }
}

void PlanNotifications::OnQuit() {
    ForcePlan();
    // The process ends next: let the layer hand the plan to the desktop first.
    Notifications::Flush(kQuitFlushSeconds);
}

void PlanNotifications::OnFocusChanged(bool focused) {
    if (focused)
        ChangePhrases();
    else
        ForcePlan();
}

}  // namespace nf
