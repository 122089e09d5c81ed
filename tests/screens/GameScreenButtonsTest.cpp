// Every button of the game screen opens its own screen, and the back action closes it again.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "gameplay/ScreenNames.h"
#include "platform/ui/Panels.h"

namespace nf::test {
namespace {

class GameScreenButtonsTest : public ScreensTest {
protected:
    std::string OpenPopup() const {
        const engine::GameObject* open = engine::ui::Panels::Instance().CurrentPopup();
        return open ? open->name() : "";
    }
    engine::GameObject& Button(const std::string& name) {
        engine::GameObject* button = engine.Find(name);
        if (!button) throw std::logic_error("the game screen shows no " + name);
        return *button;
    }
};

TEST_F(GameScreenButtonsTest, EachButtonOpensItsScreenAndBackClosesIt) {
    Start();
    Frames(30);  // the panels' opening transition of the game menu
    struct Case {
        const char* button;
        std::int32_t level;  // the player level when it is pressed
        const char* screen;
    };
    const Case cases[] = {
        {"Weapons", 1, screen::kWeaponShop},
        {"Earnings", 1, screen::kEarnings},
        {"Shop", 1, screen::kLocked},  // the star port opens later in the game
        {"Shop", 10, screen::kShipShop},
        {"Center", 1, screen::kCenter},
        {"ConstructorPoint", 1, screen::kConstructor},
        {"MoneyBoost", 1, screen::kBoost},
        {"Settings", 1, screen::kSettings},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Profile::Data().levelReached = c.level;
        Press(Button(c.button));
        Frames(20);
        EXPECT_EQ(OpenPopup(), c.screen);
        Back();
        Frames(20);
        EXPECT_EQ(OpenPopup(), "") << "the back action closes " << c.screen;
    }
}

}  // namespace
}  // namespace nf::test
