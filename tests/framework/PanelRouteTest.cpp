// Screens opened the way the game opens them: through the panel package, then populated.
#include <cstdint>
#include <optional>
#include <vector>

#include "ViewFixture.h"
#include "framework/LumoraOldVersionMigrationExtensions.h"
#include "platform/ui/Panels.h"

namespace nf::test {
namespace {

namespace Route = LumoraOldVersionMigrationExtensions;

// Remembers each model it was filled with (none as nullopt) and whether it was active then.
class ScreenView : public Common {
public:
    using Common::Populate;
    std::vector<std::optional<std::int32_t>> models;
    std::vector<bool> activeWhenFilled;
    void Populate() override {
        const auto* value = std::any_cast<std::int32_t>(&GetModelObject());
        models.push_back(value ? std::optional<std::int32_t>(*value) : std::nullopt);
        activeWhenFilled.push_back(gameObject().activeInHierarchy());
    }
};

class PanelRouteTest : public ViewTest {
protected:
    PanelRouteTest() {
        caller = Box("Hud")->AddComponent<Common>();
        boss = AddView("BossPopup");
        locked = AddView("LockedPopup");
        speech = AddView("SpeechBubble");
        panels().RegisterPopup(&boss->gameObject());
        panels().RegisterPopup(&locked->gameObject());
        panels().RegisterSideMenu(&speech->gameObject());
        panels().RegisterPopup(Box("BarePopup", nullptr, false));
        Frames(1);
    }
    ScreenView* AddView(const std::string& name) { return Box(name, nullptr, false)->AddComponent<ScreenView>(); }
    static engine::ui::Panels& panels() { return engine::ui::Panels::Instance(); }
    void Settle() { Frames(static_cast<int>(panels().transitionSeconds * 60) + 2); }

    Common* caller = nullptr;
    ScreenView* boss = nullptr;
    ScreenView* locked = nullptr;
    ScreenView* speech = nullptr;
};

TEST_F(PanelRouteTest, APopupIsOpenedByThePackageThenFilledWhileActive) {
    Route::OpenPopup(*caller, "LockedPopup", std::int32_t{12});

    EXPECT_EQ(panels().CurrentPopup(), &locked->gameObject());
    EXPECT_EQ(locked->models, (std::vector<std::optional<std::int32_t>>{12}));
    EXPECT_EQ(locked->activeWhenFilled, (std::vector<bool>{true}));
    EXPECT_TRUE(boss->models.empty());
}

TEST_F(PanelRouteTest, EachOpeningFillsTheViewOnceWithItsOwnModel) {
    Route::OpenPopup(*caller, "LockedPopup", std::int32_t{5});
    Route::OpenPopup(*caller, "LockedPopup", std::int32_t{10});
    Route::OpenPopup(*caller, "LockedPopup");

    EXPECT_EQ(locked->models, (std::vector<std::optional<std::int32_t>>{5, 10, std::nullopt}));
    EXPECT_FALSE(locked->GetModelObject().has_value());
}

TEST_F(PanelRouteTest, OpeningAnotherPopupReplacesTheCurrentOne) {
    Route::OpenPopup(*caller, "LockedPopup", std::int32_t{1});
    Route::OpenPopup(*caller, "BossPopup");
    Settle();

    EXPECT_EQ(panels().CurrentPopup(), &boss->gameObject());
    EXPECT_FALSE(locked->gameObject().activeSelf());
}

TEST_F(PanelRouteTest, ASideMenuIsOpenedAndFilledBesideThePopup) {
    Route::OpenPopup(*caller, "BossPopup");
    Route::OpenSideMenu(*caller, "SpeechBubble", std::int32_t{4});

    EXPECT_EQ(panels().CurrentSideMenu(), &speech->gameObject());
    EXPECT_EQ(panels().CurrentPopup(), &boss->gameObject());
    EXPECT_EQ(speech->models, (std::vector<std::optional<std::int32_t>>{4}));
    EXPECT_EQ(speech->activeWhenFilled, (std::vector<bool>{true}));
}

TEST_F(PanelRouteTest, ClosingLeavesNoCurrentPopupAndHidesItAfterTheTransition) {
    Route::OpenPopup(*caller, "BossPopup");
    Settle();

    Route::ClosePopup(*caller);

    EXPECT_EQ(panels().CurrentPopup(), nullptr);
    Settle();
    EXPECT_FALSE(boss->gameObject().activeSelf());
}

TEST_F(PanelRouteTest, AnElementWithoutAnActiveViewIsAProgrammingError) {
    struct Case {
        const char* name;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"NoSuchPopup", "No active object NoSuchPopup after opening it"},
        {"SpeechBubble", "No active object SpeechBubble after opening it"},  // a side menu, not a popup
        {"BarePopup", "Object BarePopup has no view to populate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Route::OpenPopup(*caller, c.name, std::int32_t{1});
            ADD_FAILURE() << "no error raised";
        } catch (const Route::MissingViewError& error) {
            EXPECT_STREQ(error.what(), c.why);
        }
    }
    EXPECT_TRUE(speech->models.empty());
}

}  // namespace
}  // namespace nf::test
