/*
 * Walks the engine's objects, picks the sprite that an enabled image or a visible sprite renderer
 * holds, and passes the names of those still undecoded to the assets in one batch.
 */
#include "app/DecodeAhead.h"

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/assets/Assets.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

namespace app {
namespace {

// Null means there is nothing to decode for this component: it is inactive, hidden, of another
// type or has no sprite set.
const engine::Sprite* ShownSprite(const engine::Component& component) {
    if (!component.isActiveAndEnabled()) return nullptr;
    if (const auto* image = dynamic_cast<const engine::ui::Image*>(&component)) return image->sprite.get();
    if (const auto* renderer = dynamic_cast<const engine::SpriteRenderer*>(&component))
        return renderer->visible ? renderer->sprite.get() : nullptr;
    return nullptr;
}

}  // namespace

std::size_t DecodeShownPicturesAhead(const engine::Engine& engine, engine::Assets& assets) {
    std::vector<std::string> paths;
    engine.ForEachObject([&](engine::GameObject& object) {
        for (const auto& component : object.components())
            if (const engine::Sprite* sprite = ShownSprite(*component); sprite && !sprite->IsDecoded())
                paths.push_back(sprite->Name());
    }, false);
    return assets.DecodeAhead(paths);
}

}  // namespace app
