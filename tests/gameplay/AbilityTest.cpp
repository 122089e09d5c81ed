/*
 * Checks the boost buttons in a running scene: recharging, starting a run by tapping, and the
 * effect of a run on damage. Both clocks live in the profile, one counting up to the button's
 * maximum and the other counting down to zero, and both advance on physics steps and stop while a
 * popup pauses the game. The tests write these clocks directly to set up a moment, advance the
 * engine, and read them back. The scene has to be started first, since the buttons and the field
 * come with it.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "gameplay/Ability.h"
#include "gameplay/Weapons.h"
#include "platform/ui/Canvas.h"

namespace nf::test {
namespace {

class AbilityTest : public SceneTest {
protected:
    // The button of a boost weapon the player owns.
    Ability* Button(EntityId id) {
        // Searches the live objects by model id and skips buttons that have no model yet. It gives
        // null if none matches, and the last one found if several do.
        Ability* found = nullptr;
        engine.ForEachObject(
            [&](engine::GameObject& node) {
                Ability* a = node.GetComponent<Ability>();
                if (a && a->Model() && a->Model()->id == id) found = a;
            },
            false);
        return found;
    }
    void TapButton(Ability& ability) {
        // Presses and releases at the button's place on the screen, so the tap travels through
        // real input handling. The frame afterwards is what processes it.
        const engine::Vec2 at = engine::ui::ScreenCenterOf(ability.gameObject());
        input.InjectPointerDown(0, at);
        input.InjectPointerUp(0, at);
        Frames(1);
    }
    static double Cooldown(EntityId id) { return Profile::Data().cooldown[id]; }
    static double Running(EntityId id) { return Profile::Data().abilityProgress[id]; }
};

TEST_F(AbilityTest, CooldownFillsOnPhysicsStepsStopsWhilePausedAndATapStartsTheRun) {
    StartScene([](ProfileData& p) {
        p.introPassed = true;
        p.weaponLevels[EntityId::Freeze] = 1;
    });
    Ability* freeze = Button(EntityId::Freeze);
    ASSERT_NE(freeze, nullptr);
    // Keeps the early tap honest: only 0.5 s have been recharged by then, which must be less than
    // the full cooldown.
    ASSERT_GT(freeze->maxCooldown, 1.0);
    Profile::Data().cooldown[EntityId::Freeze] = 0;
    // 30 frames of 1/60 s hold 25 physics steps of 0.02 s: the clock counts steps, not frames.
    Frames(30);
    EXPECT_NEAR(Cooldown(EntityId::Freeze), 25 * 0.02, 1e-6);
    // A tap before the cooldown is over does nothing.
    TapButton(*freeze);
    EXPECT_EQ(Running(EntityId::Freeze), 0);
    // Paused (an open popup holds the game): the clock stands still.
    engine::GameObject* popup = engine.CreateUIObject("HoldPopup", &G().Field().canvas->gameObject());
    engine::ui::Panels::Instance().RegisterPopup(popup);
    ASSERT_TRUE(engine::ui::Panels::Instance().OpenPopup("HoldPopup"));
    ASSERT_TRUE(G().Paused());
    // The clock is compared with itself exactly, as even one physics step let through would change
    // it.
    const double held = Cooldown(EntityId::Freeze);
    RunFor(1);
    EXPECT_EQ(Cooldown(EntityId::Freeze), held);
    engine::ui::Panels::Instance().ClosePopup();
    // Runs for the whole cooldown although half a second is already on the clock, so the exact
    // match below also shows that it stops at the maximum.
    RunFor(freeze->maxCooldown);
    EXPECT_EQ(Cooldown(EntityId::Freeze), freeze->maxCooldown);
    TapButton(*freeze);
    EXPECT_EQ(Cooldown(EntityId::Freeze), 0);
    EXPECT_GT(Running(EntityId::Freeze), 0);
    // Just the tap that started a run is counted, not the early one.
    EXPECT_EQ(Profile::Data().statistics[EntityId::Freeze], 1);
}

// The value is the run time left in seconds: 1.0 minus 25 steps of 0.02 leaves 0.5. It holds
// during the pause, and the second that follows outlasts it, so the final 0 shows that it does not
// go negative.
TEST_F(AbilityTest, TheRunCountsDownOnPhysicsStepsAndNotWhilePaused) {
    StartScene([](ProfileData& p) {
        p.introPassed = true;
        p.weaponLevels[EntityId::Freeze] = 1;
    });
    ASSERT_NE(Button(EntityId::Freeze), nullptr);
    Profile::Data().abilityProgress[EntityId::Freeze] = 1.0;
    Frames(30);  // 25 physics steps
    EXPECT_NEAR(Running(EntityId::Freeze), 1.0 - 25 * 0.02, 1e-6);
    engine::GameObject* popup = engine.CreateUIObject("HoldPopup", &G().Field().canvas->gameObject());
    engine::ui::Panels::Instance().RegisterPopup(popup);
    engine::ui::Panels::Instance().OpenPopup("HoldPopup");
    const double held = Running(EntityId::Freeze);
    RunFor(1);
    EXPECT_EQ(Running(EntityId::Freeze), held);
    engine::ui::Panels::Instance().ClosePopup();
    RunFor(1);
    EXPECT_EQ(Running(EntityId::Freeze), 0);
}

// A frozen enemy takes the Freeze weapon's damage factor, never less than the plain blow.
TEST_F(AbilityTest, FreezeMultipliesTheDamageOfAFrozenEnemy) {
    // The level sets the damage factor, and running decides whether the factor applies.
    struct Case {
        int freezeLevel;
        bool running;
    };
    for (const Case c : {Case{1, false}, Case{1, true}, Case{3, true}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.freezeLevel << (c.running ? " running" : " off"));
        // The scene is started once and shared by the cases, so each one sets both level and run
        // time anew.
        if (!Gameplay::Instance()) StartPlaying();
        Profile::Data().weaponLevels[EntityId::Freeze] = c.freezeLevel;
        Profile::Data().abilityProgress[EntityId::Freeze] = c.running ? 5 : 0;
        Enemy* enemy = G().SpawnEnemy({1e9, "enemy1"});
        ASSERT_NE(enemy, nullptr);
        // What a blow of 100 does without freezing: the team's multiplier still applies to it.
        const double plain = Profile::Data().GetTeamMultiplier(EntityId::ForceEnemyDamage) * 100;
        // The factor is held at 1 or more, so a weak weapon level cannot make a frozen enemy take
        // less.
        const double factor = c.running ? std::max(1.0, WeaponDamage(EntityId::Freeze)) : 1.0;
        // If the level 3 factor were also 1, the comparison below would pass even with freezing
        // ignored.
        if (c.freezeLevel == 3) {
            ASSERT_GT(factor, 1.0) << "the case must tell a frozen blow from a plain one";
        }
        EXPECT_DOUBLE_EQ(enemy->Damage(100), plain * factor);
        // Sends this enemy away so that the next case works on a newly spawned one.
        enemy->Retreat();
    }
}

}  // namespace
}  // namespace nf::test
