#pragma once
// A button that shows a price, greys itself out while the player cannot afford it, and spends
// the price when pressed. The screen listening to onOk repopulates it after a purchase.
#include "framework/CommonWithModel.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiEvent.h"
#include "values/GameUtils.h"

namespace engine::ui {
class Image;
class RichText;
class SimpleAnimation;
}  // namespace engine::ui

namespace nf {

class PriceButton : public CommonWithModel<Resources> {
public:
    static constexpr const char* kBounceClip = "bounce";
    static constexpr engine::Color kGreyText{0.9f, 0.9f, 0.9f, 1};
    static constexpr engine::Color kGreyBackground{0.5f, 0.5f, 0.5f, 1};

    engine::ui::UiEvent<> onOk;         // after the price was spent
    engine::ui::UiEvent<> onNotEnough;  // pressed without enough resources
    engine::Ref<engine::ui::RichText> text;
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::ui::SimpleAnimation> anim;  // may be absent
    bool needBounce = false;
    engine::Ref<engine::ui::Image> icon;  // may be absent
    engine::Color initColor;
    engine::Color initTextColor;
    bool storedColors = false;

    // The scene's colours, once: never the greyed ones.
    void StoreInitialColors();
    void SetIcon(std::shared_ptr<engine::Sprite> sprite);
    void Click();

    void Awake() override { StoreInitialColors(); }
    using Common::Populate;
    void Populate() override;
    int RegistryTag() const override;

private:
    const Resources& Price() const;
};

// The registry of shown price buttons (Engine::Enrolled).
int PriceButtonRegistryTag();

}  // namespace nf
