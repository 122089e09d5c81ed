/*
 * Opens the level and planet splashes in the real game scene and checks what they show, how long
 * they hold the screen and what a tap or Escape does. The level tests feed the splash through the
 * profile or its model and read the view back; the planet test follows its animation against the
 * engine's clock. The scene must be started with Play before a view is looked up or a screen
 * opened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldViewsFixture.h"
#include "framework/FitImage.h"
#include "framework/ImageBlock.h"
#include "framework/Screens.h"
#include "gameplay/NewLevelSplash.h"
#include "gameplay/NewPlanetSplash.h"
#include "platform/ui/RichText.h"

namespace nf::test {
namespace {

using SplashesTest = WorldViewsTest;

TEST_F(SplashesTest, TheLevelSplashShowsTheLevelAndOnlyAWeaponThatItUnlocks) {
    std::vector<std::string> events;
    // Installed before Play; the lambda writes into the local list, so events sent while the scene
    // starts land there too, hence the clear before each opening.
    Gameplay::InstallServices({[&events](const std::string& e) { events.push_back(e); }, {}, {}, {}, {}, {}});
    Play(3);
    NewLevelSplash& splash = ViewOf<NewLevelSplash>(NewLevelSplash::kPopupName);
    struct Case {
        int level;
        const char* weapon;  // null: the level unlocks none
    };
    // Level 4 unlocks the star port too, which is no weapon.
    for (const Case& c : {Case{1, nullptr}, Case{2, "Missle"}, Case{4, "Flamethrower"}, Case{10, nullptr}}) {
        SCOPED_TRACE(c.level);
        ProfileData& p = Profile::Data();
        // One point past the previous level's threshold lands in the wanted level: level 4 uses
        // the threshold of level 3 plus 1. Level 1 has no level before it, so it takes 0.
        p.SetItem(EntityId::Exp, c.level > 1 ? p.GetExperienceLevel(c.level - 1) + 1 : 0);
        p.levelReached = p.GetLevel(p[EntityId::Exp]);
        ASSERT_EQ(p.levelReached, c.level);
        events.clear();
        Screens::Open(NewLevelSplash::kPopupName, NewLevelSplashModel{});
        EXPECT_EQ(splash.levelText->text, std::to_string(c.level));
        EXPECT_EQ(splash.unlockedBlock->activeSelf(), c.weapon != nullptr);
        if (c.weapon) {
            EXPECT_EQ(SpriteName(splash.icon.get()), std::string("Entity\\") + c.weapon);
        }
        EXPECT_EQ(events, std::vector<std::string>{"NewLevel_" + std::to_string(c.level)});
        splash.Click();
    }
}

TEST_F(SplashesTest, TappingTheLevelSplashEndsItOnceAndClosesIt) {
    Play(3);
    AddPopup("Next");
    for (const bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "escape" : "tap");
        // Model and counter are new in each pass, so the Escape pass and the tap pass both count
        // from zero.
        NewLevelSplashModel model;
        int ended = 0;
        model.endPromise.Then([&ended] { ++ended; });
        Screens::Open(NewLevelSplash::kPopupName, model);
        RunFor(0.5);
        ASSERT_EQ(OpenPopupName(), NewLevelSplash::kPopupName);
        EXPECT_TRUE(G().Paused()) << "the splash holds the game and the alert queue";
        byEscape ? Escape() : TapCentre();
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(OpenPopupName(), "");
        // A late second tap neither ends it again nor closes the screen that came next.
        ASSERT_TRUE(engine::ui::Panels::Instance().OpenPopup("Next"));
        // Called on the view itself, since a pointer tap would now go to the screen that is open.
        ViewOf<NewLevelSplash>(NewLevelSplash::kPopupName).Click();
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(OpenPopupName(), "Next");
        engine::ui::Panels::Instance().ClosePopup();
        RunFor(0.5);
    }
}

TEST_F(SplashesTest, TheNewPlanetSplashRevealsThePlanetAndIgnoresTapsUntilDone) {
    Play(11);
    NewPlanetSplash& splash = ViewOf<NewPlanetSplash>(NewPlanetSplash::kPopupName);
    // Read before the splash opens, because opening shrinks the rays to zero and this is the size
    // they must grow back to.
    const float raysSize = splash.rays->transform().localScale().x;
    Screens::Open(NewPlanetSplash::kPopupName);
    const double opened = engine.Time().time;
    // Takes a moment counted from the opening and runs just the time still left, so the frames
    // spent by taps do not add up. After runTo(0.5), runTo(2.25) runs about 1.75 seconds. Moments
    // must be given in rising order.
    auto runTo = [&](double since) { RunFor(opened + since - engine.Time().time); };
    const std::string picture = "Planets\\planet_" + std::to_string(Profile::Data().RealPlanetToShow(11));
    EXPECT_EQ(SpriteName(splash.planet->Image()), picture);
    EXPECT_EQ(played, std::vector<std::string>{"Sounds\\newworld"});
    EXPECT_EQ(splash.planet->Image()->color, engine::Color::Black());
    EXPECT_EQ(splash.rays->transform().localScale().x, 0);
    EXPECT_EQ(splash.buttons->alpha, 0);
    runTo(0.5);
    EXPECT_NEAR(splash.glow->color.a, 0.5, 0.05);
    EXPECT_NEAR(splash.glow->color.r, 0.5, 0.05);
    runTo(2.25);  // half way through the rays and the planet's colour
    EXPECT_NEAR(splash.rays->transform().localScale().x, raysSize * 0.5f, 0.05);
    EXPECT_NEAR(splash.planet->Image()->color.r, 0.5, 0.05);
    // The planet emerges by going from black to white; it is opaque all the while.
    EXPECT_EQ(splash.planet->Image()->color.a, 1);
    // Both moments fall before the lock ends, the second shortly before it, so neither a tap nor
    // Escape may close the splash.
    for (double at : {2.3, 3.4}) {
        SCOPED_TRACE(at);
        runTo(at);
        TapCentre();
        Escape();
        EXPECT_EQ(OpenPopupName(), NewPlanetSplash::kPopupName);
    }
    runTo(3.6);
    EXPECT_FALSE(splash.locked);
    EXPECT_EQ(splash.rays->transform().localScale().x, raysSize);
    EXPECT_EQ(splash.planet->Image()->color, engine::Color::White());
    EXPECT_TRUE(splash.buttons->visible);
    EXPECT_GT(splash.buttons->alpha, 0);
    TapCentre();
    EXPECT_EQ(OpenPopupName(), "");
}

}  // namespace
}  // namespace nf::test
