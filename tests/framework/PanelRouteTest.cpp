// Screens opened the one way the game opens them: through the panel package, then populated.
#include <cstdint>
#include <optional>
#include <vector>

#include "ViewFixture.h"
#include "framework/LumoraOldVersionMigrationExtensions.h"
#include "framework/Screens.h"
#include "platform/Log.h"
#include "platform/ui/Panels.h"

namespace nf::test {
namespace {


// Remembers each model it was filled with (none as nullopt) and whether it was active then.
class ScreenView : public Common {
public:
    using Common::Populate;
    // Grows by one with each Populate call, in step with activeWhenFilled, so equal indexes
    // describe the same fill.
    std::vector<std::optional<std::int32_t>> models;
    std::vector<bool> activeWhenFilled;
    void Populate() override {
        // The pointer form of any_cast gives null instead of throwing, so an empty model and a
        // model of another type are both recorded as nullopt.
        const auto* value = std::any_cast<std::int32_t>(&GetModelObject());
        models.push_back(value ? std::optional<std::int32_t>(*value) : std::nullopt);
        // Also false when a parent is hidden, which activeSelf would not show.
        activeWhenFilled.push_back(gameObject().activeInHierarchy());
    }
};

// Sets up a caller, two popups with a recording view, one side menu and one popup without a view.
// The tests open them by name through Screens and then compare what the panel package calls
// current with what the views recorded.
class PanelRouteTest : public ViewTest {
protected:
    PanelRouteTest() {
        caller = Box("Hud")->AddComponent<Common>();
        boss = AddView("BossPopup");
        locked = AddView("LockedPopup");
        speech = AddView("SpeechBubble");
        panels().RegisterPopup(&boss->gameObject());
        panels().RegisterPopup(&locked->gameObject());
        // Known to the package as a side menu only, so opening it as a popup must fail although
        // the object exists.
        panels().RegisterSideMenu(&speech->gameObject());
        panels().RegisterPopup(Box("BarePopup", nullptr, false));
        Frames(1);
    }
    ScreenView* AddView(const std::string& name) { return Box(name, nullptr, false)->AddComponent<ScreenView>(); }
    static engine::ui::Panels& panels() { return engine::ui::Panels::Instance(); }
    // Converts the transition time to frames at 60 per second. The cast drops the fraction and two
    // extra frames make up for it: 0.25 s would give 15 + 2 = 17 frames.
    void Settle() { Frames(static_cast<int>(panels().transitionSeconds * 60) + 2); }

    Common* caller = nullptr;
    ScreenView* boss = nullptr;
    ScreenView* locked = nullptr;
    ScreenView* speech = nullptr;
    std::vector<std::string> errors;
};

TEST_F(PanelRouteTest, APopupIsOpenedByThePackageThenFilledWhileActive) {
    // The model's type must be exactly std::int32_t, because the view's any_cast does not convert
    // from other integer types.
    Screens::Open("LockedPopup", std::int32_t{12});

    EXPECT_EQ(panels().CurrentPopup(), &locked->gameObject());
    EXPECT_EQ(locked->models, (std::vector<std::optional<std::int32_t>>{12}));
    EXPECT_EQ(locked->activeWhenFilled, (std::vector<bool>{true}));
    EXPECT_TRUE(boss->models.empty());
}

TEST_F(PanelRouteTest, EachOpeningFillsTheViewOnceWithItsOwnModel) {
    Screens::Open("LockedPopup", std::int32_t{5});
    Screens::Open("LockedPopup", std::int32_t{10});
    // Opening without a model must clear the one left by the previous opening, or the view would
    // be filled with 10 again.
    Screens::Open("LockedPopup");

    EXPECT_EQ(locked->models, (std::vector<std::optional<std::int32_t>>{5, 10, std::nullopt}));
    EXPECT_FALSE(locked->GetModelObject().has_value());
}

TEST_F(PanelRouteTest, OpeningAnotherPopupReplacesTheCurrentOne) {
    Screens::Open("LockedPopup", std::int32_t{1});
    Screens::Open("BossPopup");
    // The replaced popup may stay active until its transition ends, so the check that it is hidden
    // has to wait.
    Settle();

    EXPECT_EQ(panels().CurrentPopup(), &boss->gameObject());
    EXPECT_FALSE(locked->gameObject().activeSelf());
}

TEST_F(PanelRouteTest, ASideMenuIsOpenedAndFilledBesideThePopup) {
    Screens::Open("BossPopup");
    Screens::OpenSideMenu("SpeechBubble", std::int32_t{4});

    // The side menu has its own current slot, so opening it leaves BossPopup as the current popup.
    EXPECT_EQ(panels().CurrentSideMenu(), &speech->gameObject());
    EXPECT_EQ(panels().CurrentPopup(), &boss->gameObject());
    EXPECT_EQ(speech->models, (std::vector<std::optional<std::int32_t>>{4}));
    EXPECT_EQ(speech->activeWhenFilled, (std::vector<bool>{true}));
}

TEST_F(PanelRouteTest, ClosingLeavesNoCurrentPopupAndHidesItAfterTheTransition) {
    Screens::Open("BossPopup");
    Settle();

    Screens::Close();

    // The popup stops being current as soon as Close returns, while its object is hidden only once
    // the transition is over.
    EXPECT_EQ(panels().CurrentPopup(), nullptr);
    Settle();
    EXPECT_FALSE(boss->gameObject().activeSelf());
}

TEST_F(PanelRouteTest, AnElementWithoutAnActiveViewIsAProgrammingError) {
    struct Case {
        const char* name;
        const char* why;
    };
    // The first two names end with no active object, the third with an active object that has no
    // view, hence the different texts.
    const std::vector<Case> cases = {
        {"NoSuchPopup", "No active object NoSuchPopup after opening it"},
        {"SpeechBubble", "No active object SpeechBubble after opening it"},  // a side menu, not a popup
        {"BarePopup", "Object BarePopup has no view to populate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Screens::Open(c.name, std::int32_t{1});
            // Reached only if Open returned normally. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "no error raised";
        } catch (const Screens::MissingViewError& error) {
            EXPECT_STREQ(error.what(), c.why);
        }
    }
    // The attempt to open SpeechBubble as a popup must not have filled its view either.
    EXPECT_TRUE(speech->models.empty());
}

TEST_F(PanelRouteTest, AScreenClosesItselfOnlyWhileItIsTheCurrentOne) {
    Screens::Open("BossPopup");
    Screens::Close(*locked);  // a late answer of a screen that is not open
    EXPECT_EQ(Screens::Current(), &boss->gameObject());

    Screens::Close(*boss);
    EXPECT_EQ(Screens::Current(), nullptr);
}

TEST_F(PanelRouteTest, TryOpenLogsWhatCannotOpenAndGoesOn) {
    // SetSink returns the sink it replaces, which is kept so that it can be put back.
    engine::log::Sink previous = engine::log::SetSink([this](engine::log::Level level, const std::string& text) {
        if (level == engine::log::Level::Error) errors.push_back(text);
    });
    const bool opened = Screens::TryOpen("BarePopup");
    const bool shown = Screens::TryOpen("LockedPopup", std::int32_t{3});
    // The temporary sink captures this, so it must be removed before the fixture goes away.
    engine::log::SetSink(previous);

    EXPECT_FALSE(opened);
    EXPECT_TRUE(shown);
    // The logged text is the prefix with the name, followed by the message that Open would have
    // thrown.
    EXPECT_EQ(errors, (std::vector<std::string>{"Cannot open BarePopup: Object BarePopup has no view to populate"}));
    // The failure before it does not stop the second popup from being opened and filled.
    EXPECT_EQ(locked->models, (std::vector<std::optional<std::int32_t>>{3}));
}

// The names views know the route by hand on to the same operations.
TEST_F(PanelRouteTest, TheViewNamedRouteIsTheSameWay) {
    LumoraOldVersionMigrationExtensions::OpenPopup(*caller, "LockedPopup", std::int32_t{7});
    EXPECT_TRUE(Screens::IsCurrent("LockedPopup"));
    EXPECT_EQ(locked->models, (std::vector<std::optional<std::int32_t>>{7}));
    LumoraOldVersionMigrationExtensions::ClosePopup(*caller);
    EXPECT_EQ(Screens::Current(), nullptr);
}

}  // namespace
}  // namespace nf::test
