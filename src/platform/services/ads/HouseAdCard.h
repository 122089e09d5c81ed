#pragma once
// The full-screen card of a house advertisement: a creative, a countdown and a close button.
// A rewarded card may be closed at any time but reports its reward only when the countdown
// ran out; an interstitial card can be closed once its countdown ran out.
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace engine {
class Engine;
class GameObject;
namespace ui {
class Button;
class RichText;
}  // namespace ui
}  // namespace engine

namespace engine::ads {

struct HouseCreative {
    std::string title;
    std::string text;
    Color accent{0.35f, 0.75f, 1.0f, 1};
};

struct HouseCardSetup {
    HouseCreative creative;
    bool rewarded = true;
    double seconds = 15;
    int sortingOrder = 30000;
    std::function<void()> onWatched;  // the countdown ran out
    std::function<void()> onClosed;   // the player closed the card
};

class HouseAdCard : public Component {
public:
    static constexpr const char* kObjectName = "House Advertisement";
    static constexpr const char* kCloseName = "Close";

    // Builds the card as a root kept across scene loads.
    static HouseAdCard* Show(Engine& engine, HouseCardSetup setup);

    double Remaining() const;
    bool Watched() const { return watched_; }
    bool CanClose() const { return setup_.rewarded || watched_; }
    ui::Button* CloseButton() const { return close_.get(); }
    std::string CountdownText() const;
    // What a tap on the close button does.
    void Close();

    void Update() override;
    std::string TypeName() const override { return "HouseAdCard"; }

private:
    void Build();
    void Refresh();

    HouseCardSetup setup_;
    double elapsed_ = 0;
    bool watched_ = false;
    bool closed_ = false;
    Ref<ui::RichText> countdown_;
    Ref<ui::Button> close_;
};

}  // namespace engine::ads
