/*
 * Scrolls background slices and swaps the sky pictures. Each Update reads the play state, eases
 * the speed towards its target, moves the offset y and places the slices from it. Separately,
 * Start sets the first sky box and subscribes to world changes, which pass through the planet
 * source to SetSkybox.
 */
#include "framework/Parallax.h"

#include <algorithm>

#include "framework/GameAssets.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/Compose.h"

namespace nf {
namespace {

// A function-local static is built on first use, so a source can be installed without depending on
// the order in which globals are initialized.
Parallax::PlaySource& InstalledPlay() {
    static Parallax::PlaySource source;
    return source;
}

Parallax::PlanetSource& InstalledPlanet() {
    static Parallax::PlanetSource source;
    return source;
}

ParallaxPlay CurrentPlay() {
    const Parallax::PlaySource& source = InstalledPlay();
    return source ? source() : ParallaxPlay{};
}

float TargetSpeed(const ParallaxPlay& play) {
    // Warping is tested first, so it wins when a boss fight is on at the same time.
    if (play.warping) return Parallax::kWarpSpeed;
    return play.bossMode ? Parallax::kBossSpeed : Parallax::kCruiseSpeed;
}

}  // namespace

void Parallax::SetPlaySource(PlaySource source) { InstalledPlay() = std::move(source); }
void Parallax::SetPlanetSource(PlanetSource source) { InstalledPlanet() = std::move(source); }

void Parallax::ResetForTests() {
    InstalledPlay() = {};
    InstalledPlanet() = {};
}

void Parallax::SetSkybox(std::int32_t index) {
    for (std::size_t k = 0; k < constantList.size(); ++k) {
        engine::SpriteRenderer* face = constantList[k].get();
        if (!face) continue;
        const std::string path = "Skybox\\" + sides[k] + std::to_string(index);
        // As a sprite of the catalogue: a face is decoded only once it is drawn.
        face->sprite = GameAssets::LoadSprite(path);
    }
    // Comes after the loop because ComposedSky builds its layers from the sprites the faces hold
    // at that moment.
    if (engine::SpriteRenderer* composed = sky.get()) composed->sprite = ComposedSky(index);
}

std::shared_ptr<engine::Sprite> Parallax::ComposedSky(std::int32_t index) {
    // A composed sky is kept per index, so later changes to a face's alpha or sorting order do not
    // show in an index already composed.
    if (auto known = composedSkies_.find(index); known != composedSkies_.end()) return known->second;
    std::vector<const engine::SpriteRenderer*> faces;
    for (const auto& face : constantList)
        if (face && face->sprite) faces.push_back(face.get());
    // The stable sort keeps faces with equal sorting order in the order of constantList.
    std::stable_sort(faces.begin(), faces.end(), [](const auto* a, const auto* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<engine::ComposeLayer> layers;
    for (const auto* face : faces) layers.push_back({face->sprite, face->color.a});
    auto composed = engine::ComposeSprite("Skybox\\sky" + std::to_string(index), std::move(layers));
    composedSkies_.emplace(index, composed);
    return composed;
}

void Parallax::Start() {
    SetSkybox(kFirstSkybox);
    SubscribeTo<std::int32_t>(MessageId::WorldChanged, [this](std::int32_t world) {
        // With skyBoxCount 5, planet 5 gives sky box 5 and planet 6 gives (6 - 1) % 5 + 1 = 1.
        if (const PlanetSource& planet = InstalledPlanet()) SetSkybox(SkyboxOfPlanet(planet(world)));
    });
}

void Parallax::Update() {
    const ParallaxPlay play = CurrentPlay();
    const auto frameTime = static_cast<float>(engine().Time().deltaTime);
    // Runs before the pause check, so the speed keeps easing while the slices stand still. From
    // speed 1 towards 5, a 0.5 s frame gives 1 + 4 * 0.5 = 3.
    speed = engine::Lerp(speed, TargetSpeed(play), frameTime);  // not clamped: a long frame overshoots
    if (play.paused) return;
    Scroll(frameTime);
    PlaceSlices();
}

void Parallax::Scroll(float frameTime) {
    y += frameTime * speed;
    if (y < period) return;
    // The excess is dropped, not carried over: y 9.9 at speed 2 with a 0.1 s frame reaches 10.1
    // and restarts at 0. The bottom slice then moves to the end, so A, B, C becomes B, C, A.
    y = 0;
    if (!list.empty()) std::rotate(list.begin(), list.begin() + 1, list.end());
}

void Parallax::PlaceSlices() {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (engine::GameObject* slice = list[i].get())
            slice->transform().SetLocalPosition({0, period * static_cast<float>(i) - y, kSliceDepth});
}

}  // namespace nf
