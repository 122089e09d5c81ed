#pragma once
// The four return reminders (after an hour, a day, two days and a week), with texts drawn at
// random. They are planned anew from "now" once a minute while the game runs, when it loses
// focus and when it quits, so they always count from the last moment the game was seen.
// Static, main thread only.
#include <string>
#include <vector>

#include "framework/Common.h"
#include "platform/Promise.h"

namespace nf {

class PlanNotifications {
public:
    struct Phrase {
        std::string title;
        std::string desc;
        double time = 0;  // seconds after planning
    };

    // Runs the minute tick on the module's own scene object.
    class PlanNotificationsContainer : public Common {
    public:
        void Awake() override;
        std::string TypeName() const override { return "PlanNotificationsContainer"; }
    };

    static constexpr double kTickSeconds = 60;
    static constexpr double kQuitFlushSeconds = 3;

    static engine::Promise<void> Initialize();
    static void ChangePhrases();
    static void ForcePlan();
    static void OnQuit();
    static void OnFocusChanged(bool focused);

    static const std::vector<Phrase>& Phrases() { return phrases_; }
    static void ResetForTests() { phrases_.clear(); }

private:
    static std::vector<Phrase> phrases_;
};

}  // namespace nf
