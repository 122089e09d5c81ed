// What the bot does about whatever covers the play field: advertisement cards, popups, the
// reward popover, a speech bubble that waits for a tap; and the bonus buttons it presses when
// they are worth it (calling the boss again, prestige, the free chest).
#include <array>

#include "app/Autoplay.h"
#include "config/ConfigModule.h"
#include "framework/Screens.h"
#include "gameplay/Gameplay.h"
#include "gameplay/SpeechBubble.h"
#include "platform/GameObject.h"
#include "platform/input/Colliders.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/services/ads/HouseAdCard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Raycast.h"
#include "profile/ProfileModule.h"
#include "services/Ads.h"

namespace app {
namespace {

// The answers a person picks on a popup, best first. "Rate" is never pressed: it would open
// the store in a browser.
constexpr std::array kAnswers{"ForAds", "ForGems", "Yes", "GetInstant", "ClickAd", "Claim", "Cancel", "Close",
                              "CancelChest"};
constexpr int kTriesPerAnswer = 2;  // an answer that changes nothing is given up
constexpr int kBlindTapsBeforeLeaving = 24;  // about eight seconds of tapping a popup that stays

engine::ui::Button* ReadyButton(engine::GameObject& within, const std::string& name) {
    engine::GameObject* node = within.FindChild(name);
    if (!node || !node->activeInHierarchy()) return nullptr;
    engine::ui::Button* button = node->GetComponent<engine::ui::Button>();
    return button && button->interactable ? button : nullptr;
}

// The card is a root of its own (HouseAdCard::Show), so only the roots are looked at.
engine::GameObject* AdCard(const engine::Engine& engine) {
    for (std::size_t i = 0; i < engine.RootCount(); ++i) {
        engine::GameObject* root = engine.Root(i);
        if (root->activeInHierarchy() && root->name() == engine::ads::HouseAdCard::kObjectName) return root;
    }
    return nullptr;
}

bool CanCallTheBoss(const nf::ProfileData& profile) {
    const auto gems = static_cast<double>(nf::Config::Data().bossCallGems.CalculateRound(profile.world));
    return nf::Ads::HaveRewarded() || profile.IsEnough(nf::Resources{{nf::EntityId::Gem, gems}});
}

}  // namespace

bool Autoplay::TapNode(engine::Engine& engine, const engine::GameObject& node) {
    const engine::Vec2 at = engine::ui::ScreenCenterOf(node);
    if (!PressReaches(engine, at, node)) return false;
    Tap(at);
    return true;
}

bool Autoplay::AnswerScreens(engine::Engine& engine, nf::Gameplay& gameplay) {
    return WatchAdvertisement(engine) || AnswerPopup(engine) || AnswerRewardPopover(engine, gameplay) ||
           CloseSpeech(engine);
}

// A person watches the card to its end, then closes it.
bool Autoplay::WatchAdvertisement(engine::Engine& engine) {
    engine::GameObject* card = AdCard(engine);
    if (!card) return false;
    const auto* ad = card->GetComponent<engine::ads::HouseAdCard>();
    if (ad && ad->Remaining() <= 0)
        if (engine::GameObject* close = card->FindChild(engine::ads::HouseAdCard::kCloseName)) TapNode(engine, *close);
    return true;
}

// The budget is per showing of a popup: it starts afresh each time one opens, also when the
// same popup comes back, so the popup is watched every frame, not only when the bot decides.
// Once the budget is spent, the bot leaves the popup the way a person would.
void Autoplay::WatchPopup() {
    engine::GameObject* popup = nf::Screens::Current();
    if (answering_.get() == popup) return;
    answering_ = popup;
    tries_.Clear();
    blindTaps_ = 0;
}

bool Autoplay::AnswerPopup(engine::Engine& engine) {
    WatchPopup();
    engine::GameObject* popup = answering_.get();
    if (!popup) return false;
    for (const char* name : kAnswers) {
        engine::ui::Button* button = ReadyButton(*popup, name);
        if (!button || tries_[name] >= kTriesPerAnswer) continue;
        if (!TapNode(engine, button->gameObject())) continue;
        ++tries_[name];
        return true;
    }
    // Splashes and the chest close on a tap anywhere; they ignore taps while they animate.
    if (blindTaps_++ < kBlindTapsBeforeLeaving) return TapNode(engine, *popup) || true;
    LeavePopup(engine, *popup);
    return true;
}

// Its close button, else the back key; then the budget starts over, so a popup that must be
// answered is tried again rather than given up for good.
void Autoplay::LeavePopup(engine::Engine& engine, engine::GameObject& popup) {
    ++tally_.popupsLeft;
    tries_.Clear();
    blindTaps_ = 0;
    if (engine::ui::Button* close = ReadyButton(popup, "Close"))
        if (TapNode(engine, close->gameObject())) return;
    input_.InjectKey(engine::Key::Escape);
}

bool Autoplay::AnswerRewardPopover(engine::Engine& engine, nf::Gameplay& gameplay) {
    if (!gameplay.rewardPopover || !gameplay.rewardPopover->activeInHierarchy()) return false;
    for (const char* name : {"Multiply", "Claim"})
        if (engine::ui::Button* button = ReadyButton(*gameplay.rewardPopover, name))
            if (TapNode(engine, button->gameObject())) return true;
    return true;  // still popping in
}

// Only a bubble without a timeout or an action waits for a tap.
bool Autoplay::CloseSpeech(engine::Engine& engine) {
    engine::GameObject* menu = nf::Screens::CurrentSideMenu();
    const nf::SpeechBubble* bubble = menu ? menu->GetComponent<nf::SpeechBubble>() : nullptr;
    const auto* model = bubble ? bubble->Model() : nullptr;
    if (!model || !*model || (*model)->timeout > 0 || (*model)->custom) return false;
    return TapNode(engine, *menu);
}

bool Autoplay::UseBonuses(engine::Engine& engine, nf::Gameplay& gameplay) {
    const nf::ProfileData& profile = nf::Profile::Data();
    struct Offer {
        const char* button;
        bool worth;
    };
    const Offer offers[] = {{"CallPrestige", profile.IsPrestigeAvailable()},
                            {"CallBoss", !gameplay.BossMode() && CanCallTheBoss(profile)},
                            {"OpenFreeChestPopup", true}};
    engine::GameObject* menu = FindActive(engine, gameMenu_, nf::screen::kGameMenu);
    for (const Offer& offer : offers) {
        engine::GameObject* node = menu && offer.worth ? menu->FindChild(offer.button) : nullptr;
        if (node && node->activeInHierarchy() && TapNode(engine, *node)) return true;
    }
    return TapFlyingChest(engine, gameplay);
}

bool Autoplay::TapFlyingChest(engine::Engine& engine, const nf::Gameplay& gameplay) {
    const engine::Camera* camera = engine::Camera::Main();
    const engine::GameObject* chest = gameplay.FreeChest();
    if (!camera || !chest || !chest->activeInHierarchy()) return false;
    const engine::Vec3 at = chest->transform().position();
    const engine::Vec2 screen = camera->WorldToScreenPoint(at).xy();
    const engine::Collider2D* picked = engine::PickCollider(engine, at.xy());
    if (!picked || &picked->gameObject() != chest || engine::ui::RaycastUi(engine, screen)) return false;
    Tap(screen);
    return true;
}

}  // namespace app
