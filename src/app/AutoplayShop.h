#pragma once
// The bot's spending: on a timer it opens one spending screen after another from the game
// menu and, through taps only, buys what it can afford there, cheapest first (a quest's claim
// counts as free), then closes the screen and goes back to fighting. Screens that list items
// with one shared buy button (weapons, team) are walked item by item, one purchase per item
// and round, so the levels rise side by side instead of one item taking all the Gold.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/WalkOrder.h"
#include "values/GameUtils.h"
#include "values/HashTable.h"

namespace app {

// A spending screen: the game-menu button that opens it and the popup it opens.
struct ShopScreen {
    const char* button;
    const char* popup;
};

class Shopper {
public:
    static constexpr double kEverySeconds = 30;  // game time between two visits
    static constexpr int kStepsPerVisit = 60;     // a visit never keeps the screen open longer

    using TapAt = std::function<void(engine::Vec2)>;
    using DragFrom = std::function<void(engine::Vec2, engine::Vec2)>;
    using PressBack = std::function<void()>;
    // `bought` counts the purchases (or claims) that changed the profile, by popup name.
    // `gameMenu` is the bot's kept reference to the game menu (FindActive).
    Shopper(TapAt tap, DragFrom drag, PressBack back, nf::HashTable<std::string, int>& bought,
            engine::Ref<engine::GameObject>& gameMenu);

    // Opens the next screen when one is due and the menu button is reachable.
    bool StartVisit(engine::Engine& engine);
    // One gesture on the screen being visited; false when that screen is not the one on top
    // (something else came up, whose answer comes first).
    bool Step(engine::Engine& engine);
    bool Visiting() const { return visit_.has_value(); }

private:
    struct Visit {
        ShopScreen screen;
        int steps = 0;
        std::set<std::string> seenItems;  // items selected this round
        std::string selected;             // the item whose details are shown
        bool boughtForSelected = false;
        bool boughtThisRound = false;
        int scrolls = 0;
        int backs = 0;                  // back presses since it was asked to close
        bool leaving = false;
        std::set<std::string> refused;  // buttons whose tap changed nothing, per selection
    };
    struct Pending {
        std::string key;
        nf::Resources held;   // the price's currencies held before the tap
        bool claim = false;
        int questLevels = 0;  // before a claim
    };

    bool Buy(engine::Engine& engine, engine::GameObject& popup);
    bool SelectNext(engine::Engine& engine, engine::GameObject& popup);
    void Leave(engine::Engine& engine, engine::GameObject& popup);
    void Settle();
    bool TapIfReachable(engine::Engine& engine, const engine::GameObject& node);
    void Scroll(const engine::GameObject& item);

    TapAt tap_;
    DragFrom drag_;
    PressBack back_;
    double nextVisit_ = kEverySeconds;
    std::size_t nextScreen_ = 0;
    std::optional<Visit> visit_;
    std::optional<Pending> pending_;
    engine::Ref<engine::GameObject> opened_;  // the visited popup, once it showed
    nf::HashTable<std::string, int>& bought_;
    engine::Ref<engine::GameObject>& gameMenu_;
    // What a person sees on the screen, in its order, without searching the popup.
    engine::EnrolledInWalkOrder priceButtons_;
    engine::EnrolledInWalkOrder buttons_;
    std::vector<engine::GameObject*> items_;  // kept with its capacity
};

}  // namespace app
