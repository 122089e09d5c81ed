/*
 * Starts the game scene at a chosen world, announces other worlds and compares the views around
 * the field with the profile, the configuration and the scene's layout. Most cases go through
 * ChangeWorld, which sets the profile, publishes the change and runs two frames, because old map
 * views leave at a frame's end and new ones need a layout. The tests cover the map strip with its
 * planets and thumbs, the boss marks, and the buttons, slider and chest timer of the bonuses view.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WorldViewsFixture.h"
#include "framework/FitImage.h"
#include "framework/Localization.h"
#include "gameplay/Bonuses.h"
#include "gameplay/MapSegment.h"
#include "gameplay/WorldThumb.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "values/GameUtils.h"

namespace nf::test {
namespace {

TEST_F(WorldViewsTest, TheMapShowsThePlanetsAroundTheWorldWithAThumbPerWorld) {
    Play(1);
    const int per = Config::Data().worldsInSegment;
    struct Case {
        int world;
        std::vector<int> segments;
    };
    // The middle segment is the world divided by the segment size, rounded down, with a neighbour
    // on either side where one exists. World 1 gives 0, which has none before it; world `per`
    // gives 1 already, although its own thumb sits in segment 0. The last case reaches segments 60
    // and 61, whose pictures start over at planet1 and planet2.
    for (const Case& c : {Case{1, {0, 1}}, Case{per, {0, 1, 2}}, Case{2 * per + 1, {1, 2, 3}},
                          Case{60 * per + 1, {59, 60, 61}}}) {
        SCOPED_TRACE(c.world);
        ChangeWorld(c.world);
        std::vector<int> shown;
        for (const auto& child : engine.Find("SpaceMap")->children()) {
            const MapSegment* segment = child->GetComponent<MapSegment>();
            ASSERT_NE(segment, nullptr);
            const int i = *segment->Model();
            shown.push_back(i);
            // The planet pictures wrap after the last one.
            EXPECT_EQ(segment->planet->sprite()->Name(), "Planets\\planet" + std::to_string(i % 60 + 1) + "_h");
            std::vector<int> worlds;
            for (const WorldThumb* thumb : segment->worlds->GetComponentsInChildren<WorldThumb>())
                worlds.push_back(*thumb->Model());
            ASSERT_EQ(worlds.size(), static_cast<std::size_t>(per));
            // Segments count from 0 and worlds from 1: segment 0 holds 1 to `per`, segment 1
            // starts at `per` + 1.
            EXPECT_EQ(worlds.front(), i * per + 1);
            EXPECT_EQ(worlds.back(), (i + 1) * per);
        }
        EXPECT_EQ(shown, c.segments);
    }
}

TEST_F(WorldViewsTest, TheCurrentWorldStandsOutAndStaysAtTheFocus) {
    Play(7);
    // The first pass announces the world already shown; the second moves on by one, so 7 has to
    // turn from current to passed and 8 from locked to current.
    for (int current : {7, 8}) {
        SCOPED_TRACE(current);
        ChangeWorld(current);
        int currents = 0;
        for (const WorldThumb* thumb : Thumbs()) {
            const int n = *thumb->Model();
            const engine::Color expected = n < current ? thumb->passed : n == current ? thumb->current : thumb->locked;
            EXPECT_EQ(thumb->bg->color, expected) << n;
            EXPECT_FLOAT_EQ(thumb->bg->transform().localScale().x, n == current ? 1 : WorldThumb::kOtherScale) << n;
            EXPECT_EQ(thumb->isCurrent, n == current);
            if (n != current) continue;
            ++currents;
            const float focus = engine.Find("Focus")->transform().position().x;
            EXPECT_NEAR(thumb->transform().position().x, focus, 0.5f);
        }
        // Without this count the focus check could be skipped for want of a current thumb and the
        // test would still pass.
        EXPECT_EQ(currents, 1);
    }
}

// The strip clips its content: a number cut at its edge would read as another ("1" of "10").
TEST_F(WorldViewsTest, TheStripDrawsOnlyThumbsThatLieWhollyInsideIt) {
    Play(1);
    const engine::Rect strip = engine.Find("MapContainer")->transform().WorldRect();
    int cut = 0;
    for (int current : {1, 6, 9, 10, 11, 15, 16, 20, 99}) {
        SCOPED_TRACE(current);
        ChangeWorld(current);
        Frames(6);  // the segments lay themselves out over the next physics steps
        for (const WorldThumb* thumb : Thumbs()) {
            const engine::Rect r = thumb->transform().WorldRect();
            // Half a unit of tolerance absorbs layout rounding. For a strip from 0 to 100, a thumb
            // from -0.3 to 30 is whole, one from -5 to 25 is cut, and one from 120 to 150 is
            // outside: it must be off as well but does not count as cut.
            const bool whole = r.xMin() >= strip.xMin() - 0.5f && r.xMax() <= strip.xMax() + 0.5f;
            const bool inStrip = r.xMax() > strip.xMin() && r.xMin() < strip.xMax();
            if (inStrip && !whole) ++cut;
            EXPECT_EQ(thumb->text->enabled(), whole) << *thumb->Model();
            EXPECT_EQ(thumb->bg->enabled(), whole) << *thumb->Model();
            // The current world's number has to be readable wherever the strip is centred.
            if (*thumb->Model() == current) {
                EXPECT_TRUE(whole);
            }
        }
    }
    EXPECT_GT(cut, 0) << "no case put a thumb across an edge of the strip";
}

TEST_F(WorldViewsTest, BossMarksShowTheBeatenBossesOfThePlanetThenTheOnesToCome) {
    Play(13, 10);
    struct Case {
        int world;
        int done;
    };
    // With ten worlds to a segment, the beaten bosses are (world - 1) % 10: 13 gives 2, 20 gives
    // 9, and 21 starts the next planet with 0.
    for (const Case& c : {Case{13, 2}, Case{20, 9}, Case{21, 0}}) {
        SCOPED_TRACE(c.world);
        // The first case checks the marks built at the scene's start, with no change announced;
        // the later ones check the rebuilt marks.
        if (c.world != 13) ChangeWorld(c.world);
        std::vector<std::string> expected(static_cast<std::size_t>(c.done), "DoneMark");
        // Resizing keeps the done marks in front and fills up to ten with marks of bosses to come.
        expected.resize(10, "BossMark");
        EXPECT_EQ(ChildNames("BossMarks"), expected);
    }
}

// The views follow the world the message carries, not a read of the profile after it.
TEST_F(WorldViewsTest, AWorldChangeIsShownFromTheWorldItAnnounces) {
    Play(1, 10);
    ASSERT_EQ(Profile::Data().world, 1);
    // Published without touching the profile, which was left at world 1. A view that read the
    // profile instead would show segments 0 and 1 and no beaten boss.
    Rx::Publish(MessageId::WorldChanged, std::int32_t{73});
    Frames(2);
    std::vector<std::string> marks(2, "DoneMark");  // worlds 71 and 72 are beaten
    marks.resize(10, "BossMark");
    EXPECT_EQ(ChildNames("BossMarks"), marks);
    std::vector<int> segments;
    for (const auto& child : engine.Find("SpaceMap")->children()) segments.push_back(*child->GetComponent<MapSegment>()->Model());
    // 73 / 10 is 7 in whole numbers, so segment 7 stands between its neighbours.
    EXPECT_EQ(segments, (std::vector<int>{6, 7, 8}));
    // The message gives the world, while the limit still comes from the profile; with a limit of
    // 100 the slider would stand at 0.73.
    const float share = 73.0f / static_cast<float>(Profile::Data().PrestigeAvailableWorld());
    EXPECT_FLOAT_EQ(ViewOf<Bonuses>("GameMenu").prestigeSlider->value(), std::min(1.0f, share));
}

TEST_F(WorldViewsTest, TheBossAndPrestigeButtonsFollowTheRetryAndThePrestigeProgress) {
    Play(1);
    Bonuses& bonuses = ViewOf<Bonuses>("GameMenu");
    ProfileData& p = Profile::Data();
    // The slider expectations below divide by this number, so a different limit stops the test
    // here.
    ASSERT_EQ(p.PrestigeAvailableWorld(), 100);
    struct Case {
        int world;
        bool retry;
        bool prestige;
    };
    // Prestige appears between 70 and 71, well before the slider is full; 250 shows the slider
    // held at 1 instead of 2.5. Retry is varied apart from prestige, so neither button can pass by
    // following the other.
    for (const Case& c : {Case{1, false, false}, Case{70, true, false}, Case{71, false, true}, Case{250, true, true}}) {
        SCOPED_TRACE(c.world);
        p.canBossRetry = c.retry;
        Rx::Publish(MessageId::BossUpdate);
        EXPECT_EQ(bonuses.boss->activeSelf(), c.retry);
        ChangeWorld(c.world);
        EXPECT_EQ(bonuses.prestige->activeSelf(), c.prestige);
        EXPECT_FLOAT_EQ(bonuses.prestigeSlider->value(), std::min(1.0f, static_cast<float>(c.world) / 100));
        EXPECT_FALSE(bonuses.freeChest->activeSelf());
    }
}

TEST_F(WorldViewsTest, TheChestTimerSaysOpenExactlyAtThePeriodAndAnEarlyTapErrs) {
    Play(1);
    if (!engine::ui::Panels::Instance().IsRegistered("FreeChestPopup")) AddPopup("FreeChestPopup");
    Bonuses& bonuses = ViewOf<Bonuses>("GameMenu");
    engine::ui::Button& chestButton = *bonuses.freeChest->GetComponent<engine::ui::Button>();
    const double period = Config::Data().freeChestPeriod;
    // Leaves one second to wait: the last chest was taken `period` - 1 seconds ago.
    Profile::Data().lastTimeFreeChest = static_cast<double>(GameUtils::GetCurrentTimestamp()) - period + 1;
    Frames(2);
    EXPECT_EQ(bonuses.chestTime->text, Common::FormatTimeHuman(1));
    chestButton.Click();
    EXPECT_EQ(played, std::vector<std::string>{"Sounds\\error"});
    EXPECT_NE(OpenPopupName(), "FreeChestPopup");
    // The elapsed time now equals the period exactly, which must already count as open.
    clock->Advance(1);
    Frames(2);
    EXPECT_EQ(bonuses.chestTime->text, Localization::Translate("ui.open"));
    // Drops the error sound of the early tap, so the list shows what the second tap plays.
    played.clear();
    chestButton.Click();
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(OpenPopupName(), "FreeChestPopup");
}

}  // namespace
}  // namespace nf::test
