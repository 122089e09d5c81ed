// When the splash lets the player in: the framework's start a second after creation, the
// activation of every module, no open dialog, and a tap that goes to the game scene.
#include "SplashFixture.h"

namespace nf::test {
namespace {

TEST_F(SplashTest, StartsTheFrameworkOneSecondAfterItIsCreated) {
    OpenSplash();
    RunFor(0.95);
    EXPECT_FALSE(Game::Inited());
    EXPECT_FALSE(PromptShown());
    EXPECT_FLOAT_EQ(TheSplash().sliderFill->fillAmount, 0);
    RunFor(0.1);
    EXPECT_TRUE(Game::Inited());
    EXPECT_TRUE(Game::Root()->IsActivated("Config"));
}

TEST_F(SplashTest, PromptWaitsForTheLastPendingModule) {
    OpenSplash();
    RunFor(5);
    EXPECT_FALSE(PromptShown());
    EXPECT_TRUE(BarShown());
    EXPECT_LT(Game::InitializingProgress(), 1.0f);
    EXPECT_NEAR(TheSplash().sliderFill->fillAmount, Game::InitializingProgress(), 0.01);

    ads.Resolve();
    RunFor(0.25);
    EXPECT_TRUE(PromptShown());
    EXPECT_FALSE(BarShown());
}

// Back on the splash with the host long active: the bar fills within half a second, the
// prompt still keeps the splash's one second.
TEST_F(SplashTest, PromptKeepsTheMinimumDisplayTime) {
    StartInScene("before");
    RegisterConfigModule();
    Game::Init();
    Frames(3);  // the stand-ins of the outside services answer on the next frame
    engine.RegisterScene(Splash::kGameScene, [](engine::Engine&) {});
    engine.LoadSceneNow(kSplashSceneName);
    ASSERT_FLOAT_EQ(Game::InitializingProgress(), 1.0f);
    RunFor(0.9);
    EXPECT_GE(TheSplash().sliderFill->fillAmount, Splash::kReadyFill);
    EXPECT_FALSE(PromptShown());
    RunFor(0.15);
    EXPECT_TRUE(PromptShown());
}

TEST_F(SplashTest, TapOnThePromptClearsAnchorsAndLoadsTheGameScene) {
    OpenSplash();
    ads.Resolve();
    RunFor(3);
    ASSERT_TRUE(PromptShown());
    engine::GameObject* marker = engine.CreateObject("GoldTarget");
    marker->AddComponent<Anchor>("gold");
    ASSERT_EQ(Anchor::Locate("gold"), marker);

    Tap(ScreenCentre());
    EXPECT_EQ(engine.ActiveSceneName(), Splash::kGameScene);
    EXPECT_EQ(Anchor::Locate("gold"), nullptr);
}

TEST_F(SplashTest, TapBeforeThePromptDoesNothing) {
    OpenSplash();
    RunFor(2);
    Tap(ScreenCentre());
    EXPECT_EQ(engine.ActiveSceneName(), kSplashSceneName);
}

TEST_F(SplashTest, MissingGameSceneIsLoggedAndTheSplashStays) {
    OpenSplash(false);
    ads.Resolve();
    RunFor(3);
    Tap(ScreenCentre());
    EXPECT_EQ(engine.ActiveSceneName(), kSplashSceneName);
    EXPECT_TRUE(log.HasErrorContaining("Cannot load the game scene"));
}

struct VersionCase {
    const char* name;
    const char* configFile;  // "config.json" before start-up, or none
    const char* line;
};

class SplashVersionTest : public SplashTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(SplashVersionTest, ShowsTheRecordsVersionAndTheAppsWhenTheyDiffer) {
    if (GetParam().configFile) data.Write(Config::CONFIG_FILENAME, GetParam().configFile);
    OpenSplash();
    RunFor(0.5);
    EXPECT_EQ(TheSplash().version->text, "") << "no record yet";
    RunFor(0.6);
    EXPECT_EQ(TheSplash().version->text, GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Records, SplashVersionTest,
                         ::testing::Values(VersionCase{"defaults", nullptr, "Version 1.0.5"},
                                           VersionCase{"newerBuildFromTheFile", R"({"version": "1.0.7"})",
                                                       "Version 1.0.7 (1.0.5)"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(SplashVersionLineTest, Forms) {
    const std::string same = "1.2.5", newer = "1.2.7";
    EXPECT_EQ(SplashVersionLine(nullptr, "1.2.5"), "");
    EXPECT_EQ(SplashVersionLine(&same, "1.2.5"), "ui.version 1.2.5");
    EXPECT_EQ(SplashVersionLine(&newer, "1.2.5"), "ui.version 1.2.7 (1.2.5)");
}

}  // namespace
}  // namespace nf::test
