// The scrolling space behind the field and the icons of the HUD's rich texts.
#include <map>
#include <string>
#include <vector>

#include "framework/GameAssets.h"
#include "framework/Parallax.h"
#include "platform/render/Compose.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/sapce/SapceParts.h"

namespace nf::sapce {
using namespace engine;

namespace {

constexpr Vec2 kScreen{10.8f, 19.2f};
// The slices keep the star pictures' portrait shape; two cover the screen, the third
// is waiting above while the lowest scrolls out.
constexpr float kSlicePeriod = 19.6f;
constexpr int kSlices = 3;
// Sky faces are soft nebulae laid over each other, so no seam shows.
constexpr float kFaceAlpha[] = {0.35f, 1.0f, 0.25f, 0.2f};  // top, front, bottom, back
constexpr int kFaceOrder[] = {-29, -30, -28, -27};
constexpr int kStarsOrder = -24;  // over the sky, under everything else

SpriteRenderer* Layer(Engine& e, GameObject* parent, const std::string& name, Vec2 size, int order) {
    auto* r = e.CreateObject(name, parent)->AddComponent<SpriteRenderer>();
    r->size = size;
    r->sortingOrder = order;
    return r;
}

}  // namespace

void BuildBackdrop(Engine& e) {
    GameObject* back = e.CreateObject("Background");
    auto* parallax = back->AddComponent<Parallax>();
    parallax->period = kSlicePeriod;
    const Vec2 cover{kScreen.x + 0.4f, kScreen.y + 0.4f};
    // The faces never move apart: they are drawn as one composed, opaque picture.
    for (std::size_t k = 0; k < parallax->constantList.size(); ++k) {
        SpriteRenderer* face = Layer(e, back, parallax->sides[k], cover, kFaceOrder[k]);
        face->color.a = kFaceAlpha[k];
        face->visible = false;
        parallax->constantList[k] = face;
    }
    parallax->sky = Layer(e, back, "Sky", cover, kFaceOrder[1]);
    // Nor do a slice's three star layers: each slice draws them as one picture.
    std::vector<ComposeLayer> stars;
    for (int layer = 1; layer <= 3; ++layer) stars.push_back({Art("Backgrounds\\space" + std::to_string(layer)), 1});
    const std::shared_ptr<Sprite> starSprite = ComposeSprite("Backgrounds\\space", std::move(stars));
    const Vec2 slice{kSlicePeriod * 540 / 960, kSlicePeriod};
    for (int i = 0; i < kSlices; ++i) {
        GameObject* node = e.CreateObject("Slice" + std::to_string(i), back);
        Layer(e, node, "Stars", slice, kStarsOrder)->sprite = starSprite;
        parallax->list.emplace_back(node);
    }
}

void InstallHudIcons() {
    // Misses are remembered too: a text lays itself out often, and a missing icon is
    // reported once by the catalogue, not on every layout.
    ui::RichText::SetSpriteResolver([known = std::map<std::string, std::shared_ptr<Sprite>>()](
                                        const std::string& name) mutable {
        auto found = known.find(name);
        if (found == known.end()) found = known.emplace(name, GameAssets::LoadSprite("Entity\\" + name)).first;
        return found->second;
    });
}

}  // namespace nf::sapce
