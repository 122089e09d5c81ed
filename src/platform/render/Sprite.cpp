#include "platform/render/Sprite.h"

namespace engine {

void Image::Fill(Color c) {
    auto to8 = [](float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f); };
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        rgba[i] = to8(c.r);
        rgba[i + 1] = to8(c.g);
        rgba[i + 2] = to8(c.b);
        rgba[i + 3] = to8(c.a);
    }
}

Sprite::Sprite(std::string name, std::shared_ptr<const Image> image, Rect region, Vec2 pivot, float pixelsPerUnit)
    : name_(std::move(name)), image_(std::move(image)), region_(region), pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f) {}

std::shared_ptr<Sprite> Sprite::FromImage(std::string name, std::shared_ptr<const Image> image, float pixelsPerUnit) {
    Rect region{0, 0, static_cast<float>(image->width), static_cast<float>(image->height)};
    return std::make_shared<Sprite>(std::move(name), std::move(image), region, Vec2{0.5f, 0.5f}, pixelsPerUnit);
}

Renderer::Renderer() {
    static std::uint64_t next = 1;
    id_ = next++;
}

Texture* Sprite::TextureFor(Renderer& renderer) const {
    auto& slot = textures_[renderer.Id()];
    if (!slot) slot = renderer.CreateTextureShared(image_);
    return slot.get();
}

}  // namespace engine
