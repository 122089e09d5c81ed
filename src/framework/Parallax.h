#pragma once
// The scrolling space background: four sky-box faces whose pictures follow the planet, and
// background slices that scroll down and wrap, faster while warping or fighting a boss.
//
// The game controller and the profile live above the framework; they install where the
// background reads their state (SetPlaySource, SetPlanetSource). Without a play source the
// background scrolls at cruise speed and never pauses; without a planet source world changes
// keep the sky box. A world change carries its world number, which the planet source turns
// into that world's planet.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/Common.h"
#include "platform/Object.h"
#include "platform/render/SpriteRenderer.h"

namespace nf {

// What the scroll speed depends on, as the game controller reports it each frame.
struct ParallaxPlay {
    bool warping = false;
    bool bossMode = false;
    bool paused = false;
};

class Parallax : public Common {
public:
    static constexpr float kCruiseSpeed = 2;
    static constexpr float kBossSpeed = 5;
    static constexpr float kWarpSpeed = 20;
    static constexpr float kSliceDepth = 50;
    static constexpr std::int32_t kFirstSkybox = 2;

    float speed = 1;
    // The faces of the sky box, in the order of `sides`.
    std::array<engine::Ref<engine::SpriteRenderer>, 4> constantList{};
    // The repeating slices, bottom first.
    std::vector<engine::Ref<engine::GameObject>> list;
    float y = 0;
    float period = 10;
    std::int32_t skyBoxCount = 5;
    std::array<std::string, 4> sides{"top", "front", "bottom", "back"};
    // Optional: one renderer that draws the four faces laid over each other (in the faces'
    // sorting order, at their alpha), composed once per sky box. The faces keep their
    // textures; the builder hides them.
    engine::Ref<engine::SpriteRenderer> sky;

    // Face k shows the texture "Skybox\" + sides[k] + index.
    void SetSkybox(std::int32_t index);
    // The sky box of a planet: planets 1 to skyBoxCount, then round again.
    std::int32_t SkyboxOfPlanet(std::int32_t planet) const { return (planet - 1) % skyBoxCount + 1; }

    void Start() override;
    void Update() override;

    using PlaySource = std::function<ParallaxPlay()>;
    // Answers the planet number (the real world) of a world number.
    using PlanetSource = std::function<std::int32_t(std::int32_t world)>;
    static void SetPlaySource(PlaySource source);
    static void SetPlanetSource(PlanetSource source);
    static void ResetForTests();

private:
    std::shared_ptr<engine::Sprite> ComposedSky(std::int32_t index);
    void Scroll(float frameTime);
    void PlaceSlices();

    std::map<std::int32_t, std::shared_ptr<engine::Sprite>> composedSkies_;
};

}  // namespace nf
