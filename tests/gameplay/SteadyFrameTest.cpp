// What a steady frame of play costs the heap, counted by this binary's own operator new (the
// benchmarks' counter): once the pools are warm, firing, hitting, killing, the floating labels,
// the alert check and the layout allocate nothing. Frames that make scene objects (a new enemy,
// a pool growing) are left out; everything else must come to zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "AllocationCounter.h"
#include "SceneFixture.h"
#include "app/ScreenLayout.h"
#include "gameplay/DamageLabel.h"
#include "platform/MainThread.h"
#include "platform/services/analytics/EventSinks.h"
#include "platform/services/notifications/LocalNotifications.h"
#include "platform/system/SaveWriter.h"
#include "platform/ui/RichText.h"
#include "profile/AutoSave.h"
#include "services/Analytics.h"
#include "services/Notifications.h"
#include "services/PlanNotifications.h"

namespace nf::test {
namespace {

class SteadyFrameTest : public SceneTest {
protected:
    ~SteadyFrameTest() override { engine.RemoveSystem(&layout_); }

    // Headless, as the program and the benchmarks run: laid out, nothing drawn.
    void StartHeadless() {
        StartPlaying();
        engine.RemoveSystem(&render);
        engine.AddSystem(&layout_);
    }
    // A fleet along the bottom of the field, a few of each level, which keeps the enemies dying.
    void StartWithFleet(int ships) {
        StartHeadless();
        const auto& field = G().Field().Player();
        for (int i = 0; i < ships; ++i)
            PlaceShip(1 + i % 8, {field.minX + (field.maxX - field.minX) * static_cast<float>(i) / static_cast<float>(ships),
                                  field.minY + 1, 0});
    }

    template <class F>
    static std::uint64_t AllocationsOf(F&& f) {
        return bench::AllocationsOf(std::forward<F>(f));
    }
    static std::vector<std::string> AttentionKeys() {
        std::vector<std::string> keys;
        for (const auto& [key, value] : Profile::Data().attentions) keys.push_back(key);
        return keys;
    }

    // The labels on the field that are up now.
    std::vector<DamageLabel*> ShownLabels() const {
        std::vector<DamageLabel*> shown;
        for (const auto& child : Gameplay::Instance()->gameObject().children())
            if (auto* label = child->GetComponent<DamageLabel>(); label && child->activeSelf()) shown.push_back(label);
        return shown;
    }

    app::ScreenLayout layout_{540, 960};
};

TEST_F(SteadyFrameTest, FramesThatMakeNoObjectAllocateNothing) {
    StartWithFleet(12);
    RunFor(4);  // the pools of bullets, effects and labels fill up
    std::uint64_t steadyFrames = 0, allocations = 0, kills = 0;
    bool madeObjects = false;
    for (int frame = 0; frame < 300; ++frame) {
        const std::uint64_t objects = engine.ObjectsCreated();
        const double killed = Profile::Data().statistics.Get(EntityId::Enemy, 0);
        const std::vector<std::string> marks = AttentionKeys();
        bench::RecordAllocationSites(true);
        const std::uint64_t before = bench::HeapAllocations();
        Frames(1);
        const std::uint64_t made = bench::HeapAllocations() - before;
        bench::RecordAllocationSites(false);
        kills += static_cast<std::uint64_t>(Profile::Data().statistics.Get(EntityId::Enemy, 0) - killed);
        // Not steady: a frame that made objects, the next one (where they start), and one in
        // which an attention mark came or went (a quest done, a price reached).
        const bool steady = !madeObjects && engine.ObjectsCreated() == objects && AttentionKeys() == marks;
        madeObjects = engine.ObjectsCreated() != objects;
        bench::SettleAllocationSites(steady);
        if (!steady) continue;
        ++steadyFrames;
        allocations += made;
    }
    EXPECT_GT(kills, 0u) << "the fleet should have been fighting";
    EXPECT_GT(steadyFrames, 200u);
    EXPECT_EQ(allocations, 0u) << "the allocation sites are on stderr (addr2line -f -C -i -e BINARY OFFSET names them)";
    if (allocations > 0) bench::PrintAllocationSites(stderr);
}

TEST_F(SteadyFrameTest, LabelsShownAgainKeepTheirStorageAndGoOffASecondAfterTheirLastShowing) {
    StartHeadless();
    Combat& combat = G().GetCombat();
    combat.GoldLabel(1, {0, 0, 0});
    combat.GoldLabel(2, {0, 0, 0});
    RunFor(1.1);
    ASSERT_TRUE(ShownLabels().empty());

    // The pooled labels come back, for damage and for gold, with no allocation; one that is
    // up is not taken again.
    EXPECT_EQ(AllocationsOf([&] { combat.DamageLabel(1.5, {1, 1, 0}, true); }), 0u);
    ASSERT_EQ(ShownLabels().size(), 1u);
    DamageLabel* damage = ShownLabels().front();
    EXPECT_EQ(damage->text->text, "1.5");
    RunFor(0.5);
    EXPECT_EQ(AllocationsOf([&] { combat.GoldLabel(7.5e9, {1, 1, 0}); }), 0u);
    ASSERT_EQ(ShownLabels().size(), 2u);
    DamageLabel* gold = ShownLabels().front() == damage ? ShownLabels().back() : ShownLabels().front();
    EXPECT_EQ(gold->text->text, "7.5B<sprite name=Gold>");

    // Each showing ends a second after it began.
    RunFor(0.6);
    EXPECT_EQ(ShownLabels(), std::vector<DamageLabel*>{gold});
    RunFor(0.5);
    EXPECT_TRUE(ShownLabels().empty());

    // A label shown again while up stays a full second from its new showing.
    EXPECT_EQ(AllocationsOf([&] { combat.GoldLabel(3, {0, 0, 0}); }), 0u);
    RunFor(0.7);
    gold = ShownLabels().front();
    gold->Populate();
    RunFor(0.7);
    EXPECT_EQ(ShownLabels(), std::vector<DamageLabel*>{gold});
    RunFor(0.4);
    EXPECT_TRUE(ShownLabels().empty());
}

TEST_F(SteadyFrameTest, TheAlertCheckRewritesTheSavedFleetInPlace) {
    StartWithFleet(6);
    G().CheckAlerts();
    G().GetShips().front()->transform().SetPosition({0.5f, G().Field().Player().minY + 2, 0});
    EXPECT_EQ(AllocationsOf([&] { G().CheckAlerts(); }), 0u);
    const std::vector<ProfileData::ShipData>& saved = Profile::Data().ships;
    ASSERT_EQ(saved.size(), G().GetShips().size());
    for (std::size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(saved[i].level, G().GetShips()[i]->level);
        EXPECT_EQ(saved[i].position, G().GetShips()[i]->transform().position());
    }
}

// The events that come every minute or so, once they have run before: the reminders' plan with
// its file (written on the worker, whose allocations count too), an autosave asked for, the
// save's write and its report, an analytics line. Only the save's snapshot itself, taken
// between the request and the write, may allocate.
TEST_F(SteadyFrameTest, TheMinutesEventsAllocateNothingOnceTheyRanBefore) {
    StartHeadless();
    engine::storage::UseBackgroundSaves(true);
    struct Restore {
        engine::log::Sink sink = engine::log::SetSink([](engine::log::Level, const std::string&) {});
        ~Restore() {
            engine::storage::UseBackgroundSaves(false);
            engine::log::SetSink(sink);
        }
    } restore;
    PlanNotifications::ChangePhrases();
    const std::uint64_t writesBefore = engine::storage::Saves().Writes();
    struct Event {
        const char* what;
        std::function<void()> run;
    };
    const std::vector<Event> events = {
        {"the reminders' plan and its file",
         [] {
             PlanNotifications::ForcePlan();
             EXPECT_TRUE(Notifications::Flush());
         }},
        {"an autosave asked for", [] { AutoSave::ForceSave(); }},
        {"the save's write and its report", [] { EXPECT_TRUE(engine::storage::Saves().Flush()); }},
        {"an analytics line", [] { Analytics::Report(GameEvent::NewWorld, 3.0); }},
    };
    constexpr int kRounds = 3;
    for (int round = 0; round < kRounds; ++round) {
        clock->Advance(60);  // a later moment: the plan file's text changes
        for (const Event& event : events) {
            if (round == 0) event.run();  // the first time lets buffers and pools grow
            else EXPECT_EQ(AllocationsOf(event.run), 0u) << event.what << ", round " << round;
            // The snapshot is taken at the start of the next frame, outside the count.
            if (&event == &events[1]) engine::RunMainThreadTasks();
        }
    }
    // Each event really did its work.
    const auto plan = engine::notify::LocalNotifications::PlanFromJson(data.Read(engine::notify::LocalNotifications::kPlanFile));
    ASSERT_TRUE(plan.has_value());
    ASSERT_EQ(plan->size(), PlanNotifications::Phrases().size());
    EXPECT_DOUBLE_EQ(plan->front().fireAt, clock->Now() + PlanNotifications::Phrases().front().time);
    EXPECT_EQ(engine::storage::Saves().Writes() - writesBefore, static_cast<std::uint64_t>(kRounds));
    const std::string lines = data.Read(engine::analytics::EventLog::kFileName);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), kRounds);
}

}  // namespace
}  // namespace nf::test
