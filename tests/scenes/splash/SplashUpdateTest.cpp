// The update dialog the remote check asks for: its two forms, one per start, its buttons.
#include "SplashFixture.h"
#include "values/GameUtils.h"

namespace nf::test {
namespace {

// 1.1.0 against the app's 1.0.5 raises only the minor number, which makes the update optional: the
// dialog has a cancel button, and Ads, still pending, does not hold it back.
TEST_F(SplashTest, OptionalUpdateOpensAtOnceAndHoldsThePromptUntilClosed) {
    OpenSplash();
    // The splash starts the framework one second after its creation. The extra tenth gets past
    // that point, so the answer below finds the modules started.
    RunFor(1.1);
    RemoteAnswers("1.1.0", R"({"GooglePlay": "https://store.example/v1.1.0"})");
    Frames(1);
    ASSERT_NE(OpenDialog(), nullptr) << "opens before the modules are all active";
    EXPECT_EQ(OpenDialog()->name(), Splash::kUpdatePopup);
    EXPECT_EQ(TheSplash().title->text, "Update available");
    EXPECT_NE(TheSplash().description->text.find("new version"), std::string::npos);
    EXPECT_TRUE(TheSplash().cancelButton->activeSelf());
    EXPECT_EQ(Game::Meta(), "1.1.0");
    EXPECT_EQ(engine.Find("Meta")->GetComponent<engine::ui::RichText>()->text, "1.1.0");

    // With Ads resolved and no dialog the prompt would show within a quarter of a second, so its
    // absence after three seconds is the dialog's doing.
    ads.Resolve();
    RunFor(3);
    EXPECT_FALSE(PromptShown());
    Tap(ScreenCentre());
    EXPECT_EQ(engine.ActiveSceneName(), kSplashSceneName) << "the dialog keeps taps off the prompt";
}

// "Later" closes the dialog; with everything active the game starts at once, otherwise the
// prompt comes when the last module does.
class SplashLaterTest : public SplashTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SplashLaterTest, StartsTheGameWhenReadyOrLetsThePromptCome) {
    const bool readyFirst = GetParam();
    OpenSplash();
    RunFor(1.1);
    RemoteAnswers("1.1.0", R"({"GooglePlay": "https://store.example/v1.1.0"})");
    // Resolving Ads before the click makes every module active, so closing the dialog goes
    // straight to the game scene. Otherwise Ads stays pending and the click leaves the splash
    // active.
    if (readyFirst) ads.Resolve();
    RunFor(1);
    Click("CancelButton");
    Frames(1);
    EXPECT_EQ(OpenDialog(), nullptr);
    EXPECT_EQ(engine.ActiveSceneName(), readyFirst ? Splash::kGameScene : kSplashSceneName);
    // The checks below read the splash, and in this case the game scene has already taken its
    // place.
    if (readyFirst) return;
    ads.Resolve();
    RunFor(1.5);
    EXPECT_TRUE(PromptShown());
}

// Bool runs the test with false and with true, named StillStarting and AllActive.
INSTANTIATE_TEST_SUITE_P(Modules, SplashLaterTest, ::testing::Bool(),
                         [](const auto& test) { return test.param ? "AllActive" : "StillStarting"; });

// 2.0.0 against 1.0.5 raises the major number, so the cancel button is hidden and the prompt stays
// away although every module is active.
TEST_F(SplashTest, RequiredUpdateOffersOnlyTheStoreAndNeverThePrompt) {
    OpenSplash();
    RunFor(1.1);
    RemoteAnswers("2.0.0", R"({"GooglePlay": "https://store.example/v2.0.0"})");
    ads.Resolve();
    RunFor(3);
    ASSERT_NE(OpenDialog(), nullptr);
    EXPECT_EQ(TheSplash().title->text, "Update required");
    EXPECT_FALSE(TheSplash().cancelButton->activeSelf());
    EXPECT_EQ(log.Count("------------------- HELL"), 1);
    EXPECT_FALSE(PromptShown());
    Click("UpdateButton");
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/v2.0.0"});
}

TEST_F(SplashTest, AVersionThatMustBeUpdatedIsNeverPlayed) {
    // This flag is static and outlives the test; the fixture sets it back to false in both its
    // constructor and its destructor.
    ConfigData::requireMajorUpdate = true;
    OpenSplash();
    RunFor(1.1);
    ads.Resolve();
    RunFor(1.5);
    ASSERT_TRUE(PromptShown()) << "start-up did not wait for the server";
    RemoteAnswers("2.0.0", R"({"GooglePlay": "https://store.example/v2.0.0"})");
    RunFor(0.5);
    ASSERT_NE(OpenDialog(), nullptr);
    EXPECT_FALSE(TheSplash().cancelButton->activeSelf());
    // Play is called directly because the open dialog keeps taps off the prompt. A simulated tap
    // would test that cover and not the refusal in Play itself.
    TheSplash().Play();  // a tap on the prompt that was already shown
    Frames(1);
    EXPECT_EQ(engine.ActiveSceneName(), kSplashSceneName);
}

TEST_F(SplashTest, OnlyOneDialogPerStart) {
    OpenSplash();
    RunFor(1.1);
    RemoteAnswers("1.1.0", R"({"GooglePlay": "https://store.example/v1.1.0"})");
    Frames(1);
    engine::ui::Panels::Instance().ClosePopup();
    // The second answer asks for the stronger, required form, and even that must not open another
    // dialog once the first was shown and closed.
    RemoteAnswers("2.0.0", R"({"GooglePlay": "https://store.example/v2.0.0"})");
    RunFor(1);
    EXPECT_EQ(OpenDialog(), nullptr);
    EXPECT_EQ(log.Count("------------------- HELL"), 0);
}

// The link the update button hands to the system opener.
TEST_F(SplashTest, UpdateButtonOpensOnlyWebLinks) {
    struct Case { const char* name; const char* remoteLinks; std::vector<std::string> opened; };
    // The record's link is known only at run time, so <record> stands in for it until the loop
    // replaces it. An empty list means the opener is not called. The last case needs the raw
    // string delimiter j because its text contains a parenthesis followed by a quote, which would
    // end a plain raw string early.
    const Case cases[] = {
        {"the remote link", R"({"GooglePlay": "https://store.example/v1.1.0"})", {"https://store.example/v1.1.0"}},
        {"no remote link: the record's own", "{}", {"<record>"}},
        {"not a web address", R"({"GooglePlay": "file:///etc/passwd"})", {}},
        {"a script", R"j({"GooglePlay": "javascript:alert(1)"})j", {}},
    };
    OpenSplash();
    RunFor(1.1);
    // Read before the first remote answer, so this is the link of the local record, which the case
    // without remote links falls back to.
    const std::string recordLink = Config::Data().updateLinks.Get(GameUtils::GetCurrentPlatform(), std::string());
    ASSERT_FALSE(recordLink.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One start shows one dialog. Resetting the remote check here and the splash's
        // updateAction below lets the same splash open it again for each case.
        RemoteConfig::ResetForTests();
        TheSplash().updateAction = false;
        opened.clear();
        RemoteAnswers("1.1.0", c.remoteLinks);
        Frames(1);
        Click("UpdateButton");
        std::vector<std::string> expected = c.opened;
        for (auto& url : expected) if (url == "<record>") url = recordLink;
        EXPECT_EQ(opened, expected);
        engine::ui::Panels::Instance().ClosePopup();
    }
    EXPECT_TRUE(log.HasErrorContaining("Cannot open the update link"));
}

}  // namespace
}  // namespace nf::test
