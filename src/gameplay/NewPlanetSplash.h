#pragma once
// The new-planet splash (popup "NewPlanetSplash"): the planet comes out of the dark with its
// glow and rays, then its buttons fade in; taps are ignored until then.
#include <cstdint>

#include "framework/Common.h"
#include "gameplay/ScreenNames.h"
#include "platform/Object.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
}
}  // namespace engine

namespace nf {

class FitImage;
class ImageBlock;

class NewPlanetSplash : public Common {
public:
    static constexpr const char* kPopupName = screen::kNewPlanet;
    static constexpr float kGlowSeconds = 1;
    static constexpr float kRaysSeconds = 2.5f;

    engine::Ref<FitImage> planet;
    engine::Ref<engine::ui::Image> glow;
    engine::Ref<engine::GameObject> rays;
    engine::Ref<ImageBlock> buttons;
    bool locked = false;

    using Common::Populate;
    void Populate() override;
    void Click();

private:
    void Glow(float t);
    // The rays grow to `raysSize` and the planet comes out of the dark as t goes to 1.
    void Reveal(float raysSize, float t);

    // A newer opening supersedes the animation of an older one.
    std::uint32_t opening_ = 0;
};

}  // namespace nf
