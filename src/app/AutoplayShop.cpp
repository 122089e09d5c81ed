#include "app/AutoplayShop.h"

#include <algorithm>
#include <array>
#include <limits>

#include "app/Autoplay.h"
#include "framework/Screens.h"
#include "gameplay/ScreenNames.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollRect.h"
#include "profile/ProfileModule.h"
#include "screens/CenterPopup.h"
#include "screens/EntityThumb.h"
#include "screens/PriceButton.h"

namespace app {
namespace {

// The order of the visits: what makes the fleet stronger first.
constexpr std::array kScreens{
    ShopScreen{"Weapons", nf::screen::kWeaponShop},     ShopScreen{"ConstructorPoint", nf::screen::kConstructor},
    ShopScreen{"Center", nf::screen::kCenter},          ShopScreen{"Earnings", nf::screen::kEarnings},
    ShopScreen{"Shop", nf::screen::kShipShop},          ShopScreen{"MoneyBoost", nf::screen::kBoost},
};

constexpr const char* kItemPrefix = nf::EntityThumb::kNamePrefix;  // an item of a list with one shared buy button
constexpr const char* kClaim = nf::QuestThumb::kClaimButton;
constexpr const char* kClose = "Close";
constexpr float kScrollPixels = 260;
constexpr int kScrollsPerVisit = 12;
constexpr int kWaitSteps = 4;  // for the screen to open, or to close once asked

// Renewing the star port's offer early is not worth the gems to this player.
bool Skipped(const std::string& name) { return name == "HurryUp"; }

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The row a button belongs to ("Product.ship3", "Quest.Merge"), or "" for the details of the
// selected item.
std::string RowOf(const engine::GameObject& node, const engine::GameObject& popup) {
    for (const engine::GameObject* at = node.parent(); at && at != &popup; at = at->parent())
        if (at->name().find('.') != std::string::npos) return at->name();
    return {};
}

bool Pressable(const engine::GameObject& node) {
    const auto* button = node.GetComponent<engine::ui::Button>();
    return node.activeInHierarchy() && button && button->interactable;
}

// How much of what it holds a price takes: the largest share over its currencies.
double WalletShare(const nf::ProfileData& profile, const nf::Resources& price) {
    double share = 0;
    for (const auto& [id, amount] : price) share = std::max(share, amount / std::max(profile[id], 1.0));
    return share;
}

int QuestLevels(const nf::ProfileData& profile) {
    int sum = 0;
    for (const auto& [id, level] : profile.questLevels) sum += level;
    return sum;
}

}  // namespace

Shopper::Shopper(TapAt tap, DragFrom drag, PressBack back, nf::HashTable<std::string, int>& bought,
                 engine::Ref<engine::GameObject>& gameMenu)
    : tap_(std::move(tap)),
      drag_(std::move(drag)),
      back_(std::move(back)),
      bought_(bought),
      gameMenu_(gameMenu),
      priceButtons_(nf::PriceButtonRegistryTag()),
      buttons_(engine::ui::ButtonRegistryTag()) {}

bool Shopper::TapIfReachable(engine::Engine& engine, const engine::GameObject& node) {
    const engine::Vec2 at = engine::ui::ScreenCenterOf(node);
    if (!PressReaches(engine, at, node)) return false;
    tap_(at);
    return true;
}

bool Shopper::StartVisit(engine::Engine& engine) {
    const double now = engine.Time().time;
    if (visit_ || now < nextVisit_) return false;
    nextVisit_ = now + kEverySeconds;
    const engine::GameObject* menu = FindActive(engine, gameMenu_, nf::screen::kGameMenu);
    for (std::size_t i = 0; i < kScreens.size(); ++i) {
        const ShopScreen& screen = kScreens[(nextScreen_ + i) % kScreens.size()];
        const engine::GameObject* button = menu ? menu->FindChild(screen.button) : nullptr;
        if (!button) button = engine.Find(screen.button);
        if (!button || !button->activeInHierarchy() || !TapIfReachable(engine, *button)) continue;
        nextScreen_ = (nextScreen_ + i + 1) % kScreens.size();
        visit_.emplace();
        visit_->screen = screen;
        opened_ = {};
        return true;
    }
    return false;
}

bool Shopper::Step(engine::Engine& engine) {
    if (!visit_) return false;
    engine::GameObject* current = nf::Screens::Current();
    const bool ours = current && current->name() == visit_->screen.popup;
    if (!ours) {
        // Closed, replaced by another popup, or never opened: the visit is over.
        if (opened_ || current || ++visit_->steps > kWaitSteps) {
            Settle();
            visit_.reset();
            return false;
        }
        return true;  // the screen is still on its way
    }
    opened_ = current;
    Settle();
    if (visit_->leaving || ++visit_->steps > kStepsPerVisit) {
        Leave(engine, *current);
        return true;
    }
    if (Buy(engine, *current) || SelectNext(engine, *current)) return true;
    Leave(engine, *current);
    return true;
}

// Taps the cheapest affordable offer in view, a quest claim before any price.
bool Shopper::Buy(engine::Engine& engine, engine::GameObject& popup) {
    Visit& visit = *visit_;
    const nf::ProfileData& profile = nf::Profile::Data();
    engine::GameObject* best = nullptr;
    double bestShare = std::numeric_limits<double>::infinity();
    const nf::Resources* bestPrice = nullptr;
    std::string bestKey;
    const auto consider = [&](engine::GameObject& node, const nf::Resources* price) {
        const std::string row = RowOf(node, popup);
        if (row.empty() && visit.boughtForSelected) return;  // one level per item and round
        const std::string key = row + "/" + node.name() + "@" + (row.empty() ? visit.selected : "");
        if (visit.refused.count(key) || !Pressable(node)) return;
        if (price && !profile.IsEnough(*price)) return;
        const double share = price ? WalletShare(profile, *price) : -1;
        if (share >= bestShare || !PressReaches(engine, engine::ui::ScreenCenterOf(node), node)) return;
        best = &node;
        bestShare = share;
        bestPrice = price;
        bestKey = key;
    };
    for (engine::Component* c : priceButtons_.For(engine)) {
        auto* button = static_cast<nf::PriceButton*>(c);
        engine::GameObject& node = button->gameObject();
        if (node.IsWithin(popup) && !Skipped(node.name()) && button->Model()) consider(node, button->Model());
    }
    for (engine::Component* c : buttons_.For(engine))
        if (engine::GameObject& node = c->gameObject(); node.name() == kClaim && node.IsWithin(popup)) consider(node, nullptr);
    if (!best) return false;
    Pending pending{bestKey, {}, bestPrice == nullptr, QuestLevels(profile)};
    if (bestPrice)
        for (const auto& [id, amount] : *bestPrice) pending.held.Set(id, profile[id]);
    pending_ = std::move(pending);
    if (RowOf(*best, popup).empty()) visit.boughtForSelected = true;
    visit.boughtThisRound = true;
    tap_(engine::ui::ScreenCenterOf(*best));
    return true;
}

// Whether the last tap changed the profile: a price spent, or a quest raised.
void Shopper::Settle() {
    if (!pending_ || !visit_) return;
    const nf::ProfileData& profile = nf::Profile::Data();
    bool changed = false;
    if (pending_->claim) {
        changed = QuestLevels(profile) > pending_->questLevels;
    } else {
        for (const auto& [id, before] : pending_->held) changed = changed || profile[id] < before;
    }
    if (changed) ++bought_[visit_->screen.popup];
    else visit_->refused.insert(pending_->key);
    pending_.reset();
}

// The next item of the list not yet looked at this round, scrolled into view when needed;
// after a round in which something was bought, another round.
bool Shopper::SelectNext(engine::Engine& engine, engine::GameObject& popup) {
    Visit& visit = *visit_;
    std::vector<engine::GameObject*>& items = items_;
    items.clear();
    for (engine::Component* c : buttons_.For(engine))
        if (engine::GameObject& node = c->gameObject(); StartsWith(node.name(), kItemPrefix) && node.IsWithin(popup))
            items.push_back(&node);
    if (items.empty()) return false;
    for (int round = 0; round < 2; ++round) {
        const engine::GameObject* hidden = nullptr;
        for (engine::GameObject* item : items) {
            if (visit.seenItems.count(item->name())) continue;
            if (TapIfReachable(engine, *item)) {
                visit.seenItems.insert(item->name());
                visit.selected = item->name();
                visit.boughtForSelected = false;
                return true;
            }
            if (!hidden) hidden = item;
        }
        if (hidden && visit.scrolls < kScrollsPerVisit) {
            ++visit.scrolls;
            Scroll(*hidden);
            return true;
        }
        if (!visit.boughtThisRound) return false;
        visit.seenItems.clear();
        visit.boughtThisRound = false;
    }
    return false;
}

// Drags the list under the item toward it, a few hundred pixels at a time.
void Shopper::Scroll(const engine::GameObject& item) {
    const engine::GameObject* view = item.parent();
    while (view && !view->GetComponent<engine::ui::ScrollRect>()) view = view->parent();
    const engine::Vec2 centre = engine::ui::ScreenCenterOf(view ? *view : item);
    const engine::Vec2 toward = centre - engine::ui::ScreenCenterOf(item);
    const float length = toward.Length();
    drag_(centre, centre + (length > kScrollPixels ? toward * (kScrollPixels / length) : toward));
}

// Its close button, else the back key; after a few tries the visit is given up and the
// popup left to the bot's general answers.
void Shopper::Leave(engine::Engine& engine, engine::GameObject& popup) {
    Visit& visit = *visit_;
    visit.leaving = true;
    if (++visit.backs > kWaitSteps) {
        visit_.reset();
        return;
    }
    if (engine::GameObject* close = popup.FindChild(kClose); close && Pressable(*close) && TapIfReachable(engine, *close))
        return;
    back_();
}

}  // namespace app
