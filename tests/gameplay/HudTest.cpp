/*
 * Runs the HUD inside the real game scene: a test edits the profile, starts the scene, injects
 * taps or changes data, steps frames by hand, and then reads the texts, objects and alerts that
 * come out. The scene has to be started first, because the lookups go through the running engine
 * and Gameplay::Instance(). Some checks read a text straight after a change and others step frames
 * first; the difference matters, since the texts are meant to follow a change at once while the
 * level-up takes a frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "framework/Localization.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"

namespace nf::test {
namespace {

class HudTest : public SceneTest {
protected:
    // Answers null both when the menu is missing and when it has no child of that name, so callers
    // assert on the result before using it.
    engine::GameObject* MenuButton(const std::string& name) {
        engine::GameObject* menu = engine.Find("GameMenu");
        return menu ? menu->FindChild(name) : nullptr;
    }
    // The centre is worked out anew on each call, so a node that has moved is still hit. Down and
    // up are queued at the same point and the single frame after them handles the whole tap; a
    // caller can check its effect right away.
    void Press(const engine::GameObject& node) {
        const engine::Vec2 at = engine::ui::ScreenCenterOf(node);
        input.InjectPointerDown(0, at);
        input.InjectPointerUp(0, at);
        Frames(1);
    }
    // Climbs from `child` itself, so an object counts as inside itself. A null child or a null
    // parent gives false, because the loop ends before a null is ever compared.
    static bool Inside(const engine::GameObject* child, const engine::GameObject* parent) {
        for (const engine::GameObject* o = child; o; o = o->parent())
            if (o == parent) return true;
        return false;
    }
    static int Count(const std::vector<Alert>& alerts, AlertType type) {
        int n = 0;
        for (const Alert& a : alerts) n += a.type == type ? 1 : 0;
        return n;
    }
};

// The boss and prestige buttons, once offered, open their popups.
TEST_F(HudTest, TheOfferedBonusButtonsOpenTheirPopups) {
    // Both offers have to be in the profile before the scene starts: the boss retry as a flag, the
    // prestige by standing in the first world that allows it.
    StartScene([](ProfileData& p) {
        p.introPassed = true;
        p.canBossRetry = true;
        p.world = p.PrestigeAvailableWorld();
    });
    struct Case {
        const char* button;
        const char* popup;
    };
    for (const Case& c : {Case{"CallBoss", "BossPopup"}, Case{"CallPrestige", "PrestigePopup"}}) {
        SCOPED_TRACE(c.button);
        engine::GameObject* button = MenuButton(c.button);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->activeInHierarchy());
        Press(*button);
        engine::GameObject* open = engine::ui::Panels::Instance().CurrentPopup();
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->name(), c.popup);
        engine::ui::Panels::Instance().ClosePopup();
        // The second button is pressed in the same scene, so the first popup gets some frames to
        // go away before the next tap and the next look at CurrentPopup.
        Frames(15);
    }
}

// The bare icons of the resource column get their names from a tap, for a few seconds.
TEST_F(HudTest, ATapOnTheResourceColumnNamesItsRowsForAWhile) {
    StartScene([](ProfileData& p) { p.introPassed = true; });
    engine::GameObject* column = engine.Find("Resources");
    ASSERT_NE(column, nullptr);
    // The legend is expected to start hidden, hence a lookup that also finds inactive objects.
    engine::GameObject* legend = engine.FindIncludingInactive("ResourceLegend");
    ASSERT_NE(legend, nullptr);
    EXPECT_FALSE(legend->activeSelf());
    Press(*column);
    ASSERT_TRUE(legend->activeInHierarchy());
    const auto* names = legend->FindChild("Names")->GetComponent<engine::ui::RichText>();
    EXPECT_EQ(names->text, Localization::Translate("ui.resourceLegend"));
    // A second tap puts the legend away without waiting for its time to run out. The third tap
    // shows it again, and this time nothing but the passing seconds may hide it.
    Press(*column);
    EXPECT_FALSE(legend->activeSelf());
    Press(*column);
    RunFor(4.5);
    EXPECT_FALSE(legend->activeSelf());
}

TEST_F(HudTest, TheLeaderboardButtonReportsAndAsksForTheBoard) {
    std::vector<std::string> events;
    int boards = 0;
    // The services are given by position: the first receives the names of reported events, the
    // fourth the request for the board, and the other four stay empty. They are installed before
    // the scene starts, and the fixture's destructor puts empty ones back, so the next test does
    // not inherit lambdas that point at these locals.
    Gameplay::InstallServices({[&events](const std::string& e) { events.push_back(e); }, {}, {}, [&boards] { ++boards; }, {}, {}});
    StartPlaying();
    engine::GameObject* button = MenuButton("CallLeaderboard");
    ASSERT_NE(button, nullptr);
    // Starting the scene may report events of its own; dropping them lets the comparison below
    // demand exactly one event.
    events.clear();
    Press(*button);
    EXPECT_EQ(boards, 1);
    EXPECT_EQ(events, std::vector<std::string>{"LeaderboardOpened"});
}

TEST_F(HudTest, BannersAndOverlaysWaitHiddenAndTheRewardPopoverPausesUntilTapped) {
    StartPlaying();
    Gameplay& g = G();
    // The curtain and the prestige effect are components, so their game objects are taken only if
    // they exist; a missing one then fails the null check in the loop instead of being
    // dereferenced here.
    for (engine::GameObject* o : {g.World().bossAttackSplash.get(), g.World().titleSplash.get(), g.rewardPopover.get(),
                                  g.World().curtain ? &g.World().curtain->gameObject() : nullptr,
                                  g.World().prestigeEffect ? &g.World().prestigeEffect->gameObject() : nullptr}) {
        ASSERT_NE(o, nullptr);
        EXPECT_FALSE(o->activeSelf()) << o->name();
    }
    ASSERT_NE(g.World().titleSplash->FindChild("Title"), nullptr);
    ASSERT_NE(g.World().titleSplash->FindChild("Subtitle"), nullptr);
    EXPECT_FALSE(g.Paused());
    ProfileData& p = Profile::Data();
    // Two gems and a reward of five make the seven expected below.
    p.SetItem(EntityId::Gem, 2);
    g.Reward(RewardOffer{{{EntityId::Gem, 5}}, "ui.reward", false});
    EXPECT_TRUE(g.rewardPopover->activeInHierarchy());
    EXPECT_TRUE(g.Paused());
    Press(*g.rewardPopover);  // a tap beside the answer is no answer
    EXPECT_TRUE(g.Paused());
    engine::GameObject* claim = g.rewardPopover->FindChild("Claim");
    ASSERT_NE(claim, nullptr);
    Press(*claim);
    // The second tap lands while the panel is still closing. It must not credit the reward again,
    // which would make 12 gems instead of 7.
    Press(*claim);
    EXPECT_EQ(p[EntityId::Gem], 7);
    RunFor(0.3);  // the panel's closing transition
    EXPECT_FALSE(g.rewardPopover->activeSelf());
    EXPECT_FALSE(g.Paused());
}

TEST_F(HudTest, TheWorldMeterHoldsTheRoadMapAndTheBossFightKeepsItShown) {
    StartPlaying();
    Gameplay& g = G();
    ASSERT_NE(g.World().worldMeter, nullptr);
    const std::vector<const engine::Component*> parts{g.World().roadmapSlider.get(), g.World().planet1.get(), g.World().planet2.get(),
                                                     g.World().planet1text.get(), g.World().planet2text.get()};
    for (const engine::Component* part : parts) {
        ASSERT_NE(part, nullptr);
        EXPECT_TRUE(Inside(&part->gameObject(), g.World().worldMeter.get()));
    }
    EXPECT_TRUE(g.World().worldMeter->activeInHierarchy());
    EXPECT_EQ(g.World().planet1text->text, "1");
    EXPECT_EQ(g.World().planet2text->text, "2");
    g.StartBoss(Profile::Data().world);
    Frames(1);
    EXPECT_TRUE(g.World().worldMeter->activeInHierarchy());
    EXPECT_TRUE(g.World().bossMeter->activeInHierarchy());
    EXPECT_TRUE(g.World().bossAttackSplash->activeInHierarchy());
    // Nothing dismisses the splash here: it has to go by itself within this time, while the fight
    // continues.
    RunFor(2.6);
    EXPECT_FALSE(g.World().bossAttackSplash->activeSelf());
}

// Experience past two level ends in one go: one level-up, the unlocks of the new level, one
// level-up alert and chest; it happens even while a popup holds the game still.
TEST_F(HudTest, ExperienceRaisesTheLevelItsUnlocksAndTheDisplayInOneStep) {
    StartPlaying();
    AddPopup("Hold");
    ASSERT_TRUE(engine::ui::Panels::Instance().OpenPopup("Hold"));
    ProfileData& p = Profile::Data();
    ASSERT_EQ(p.levelReached, 1);
    ASSERT_EQ(p.weaponLevels.Get(EntityId::Missle, 0), 0);
    // Alerts left from the start of the scene would upset the count and the index 0 used below.
    G().Alerts().Clear();
    p.SetItem(EntityId::Exp, 95000);  // level 2 ends at 90000, level 3 at 270000
    Frames(1);
    // 95000 lies past the end of level 2 and short of the end of level 3, so the player goes from
    // level 1 straight to 3.
    EXPECT_EQ(p.levelReached, 3);
    EXPECT_EQ(p.weaponLevels.Get(EntityId::Missle, 0), 1);
    EXPECT_EQ(p.weaponLevels.Get(EntityId::Enforce, 0), 1);
    // The counter-check: a weapon that level 3 does not unlock stays at 0.
    EXPECT_EQ(p.weaponLevels.Get(EntityId::Flamethrower, 0), 0);
    ASSERT_EQ(Count(G().Alerts().Pending(), AlertType::NewLevel), 1);
    // The level's chest waits in the profile's queue (saved) until its popup credits it.
    ASSERT_EQ(p.chests.size(), 1u);
    EXPECT_EQ(p.chests[0].type, ChestType::Huge);
    // The alert carries the level reached. The cast must name exactly std::int32_t, as any_cast
    // throws on any other stored type.
    EXPECT_EQ(std::any_cast<std::int32_t>(G().Alerts().Pending()[0].model), 3);
    EXPECT_EQ(G().Hud().levelText->text, Localization::Translate("ui.level") + " 3");
    // The bar shows the share of the current level: 5000 of 180000 is about 0.028. At 180000
    // experience it is 90000 of 180000, which is 0.5.
    EXPECT_NEAR(G().Hud().expFilled->fillAmount, (95000.0 - 90000) / (270000 - 90000), 1e-4);
    p.SetItem(EntityId::Exp, 180000);
    EXPECT_NEAR(G().Hud().expFilled->fillAmount, 0.5, 1e-4) << "the bar follows inside the same level";
    Frames(3);
    EXPECT_EQ(Count(G().Alerts().Pending(), AlertType::NewLevel), 1);
}

// The texts change with what they show, at once and without a frame in between; nothing
// rewrites them while it stays the same, even for a second of a held game.
TEST_F(HudTest, TheHudTextsFollowTheBusAndAreLeftAloneWhileNothingChanges) {
    StartPlaying();
    GameplayHud& hud = G().Hud();
    ProfileData& p = Profile::Data();
    const std::string level = Localization::Translate("ui.level");
    struct Case {
        const char* what;
        std::function<void()> change;
        // An empty string means that the case does not check that text. `resources` is searched
        // for inside the column's text, the other two must match in full.
        std::string resources, force, levelText;
    };
    const double shipForce = ProfileData::ShipData{3, {}}.TimeForce(p);
    ASSERT_GT(shipForce, 0);
    // The cases run in this order on one scene and build on each other: the 1500 gold of the first
    // is what the last shows as 1.5e3.
    const std::vector<Case> cases{
        {"gold", [&] { p.SetItem(EntityId::Gold, 1500); }, "<sprite name=Gold> 1.5K", "", ""},
        {"gems from a reward", [&] { p.AddResources({{EntityId::Gem, 7}}); }, "<sprite name=Gem> 7", "", ""},
        {"a ship", [&] { PlaceShip(3, {0, 0, 0}); }, "<sprite name=Ship> 1/20", Common::FormatNumber(shipForce) + "/s", ""},
        {"the world", [&] { Rx::Publish(MessageId::WorldChanged, std::int32_t{4}); }, "<sprite name=World> 4", "", ""},
        {"experience", [&] { p.SetItem(EntityId::Exp, 95000); }, "", "", level + " 3"},
        {"another number style", [&] { p.SetNumberNotation(NumberNotation::Scientific); }, "<sprite name=Gold> 1.5e3", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        if (!c.resources.empty()) {
            EXPECT_NE(hud.resourceText->text.find(c.resources), std::string::npos) << hud.resourceText->text;
        }
        if (!c.force.empty()) {
            EXPECT_EQ(hud.forceText->text, c.force);
        }
        if (!c.levelText.empty()) {
            EXPECT_EQ(hud.levelText->text, c.levelText);
        }
    }
    Frames(2);  // the level-up (its unlocks raise the fleet's income)
    EXPECT_NE(hud.forceText->text, Common::FormatNumber(shipForce) + "/s");
    AddPopup("Hold");
    ASSERT_TRUE(engine::ui::Panels::Instance().OpenPopup("Hold"));
    // The marker gives away any rewrite, even one that would have put back the same text.
    for (const engine::Ref<engine::ui::RichText>& text : {hud.resourceText, hud.forceText, hud.levelText}) text->text = "kept";
    RunFor(1);
    EXPECT_EQ(hud.resourceText->text, "kept");
    EXPECT_EQ(hud.forceText->text, "kept");
    EXPECT_EQ(hud.levelText->text, "kept");
}

// Listeners of the resources hear of a resource when it changes, not every frame: a quiet field
// and a credit of nothing announce nothing.
TEST_F(HudTest, AResourceIsAnnouncedOnlyWhenItChanges) {
    StartPlaying();
    RunFor(0.5);
    int announced = 0;
    auto listener = Rx::Subscribe(MessageId::EntityUpdate, [&](const std::any&) { ++announced; });
    struct Case {
        const char* what;
        std::function<void()> act;
        int expected;
    };
    // A credit of 0.4 makes no whole gold and stays silent; a credit of 5 is one announcement, not
    // five.
    const Case cases[] = {
        {"a quiet second", [&] { RunFor(1); }, 0},
        {"a credit below one gold", [&] { G().AddMoney(0.4); }, 0},
        {"a credit of gold", [&] { G().AddMoney(5); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        announced = 0;
        c.act();
        EXPECT_EQ(announced, c.expected);
    }
}

}  // namespace
}  // namespace nf::test
