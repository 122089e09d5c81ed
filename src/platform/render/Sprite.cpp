/*
 * Fills pictures with a colour and gives sprites their pixels and textures as late as possible.
 * PictureShared is the one place that decodes: Picture, IsOpaque and TextureFor go through it, and
 * the result stays in image_. The opacity answer and the textures are cached in mutable members
 * too, so these const methods can change state on a first call.
 */
#include "platform/render/Sprite.h"

#include <algorithm>
#include <cmath>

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

// WorldSize divides by the scale, so a zero, negative or NaN value becomes 100.
Sprite::Sprite(std::string name, std::shared_ptr<const Image> image, Rect region, Vec2 pivot, float pixelsPerUnit)
    : name_(std::move(name)), image_(std::move(image)), region_(region), pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f) {
    if (image_) {
        pictureWidth_ = image_->width;
        pictureHeight_ = image_->height;
    }
}

std::shared_ptr<Sprite> Sprite::Deferred(std::string name, int width, int height, Decoder decode, float pixelsPerUnit,
                                         Vec2 pivot) {
    Rect region{0, 0, static_cast<float>(width), static_cast<float>(height)};
    auto sprite = std::make_shared<Sprite>(std::move(name), nullptr, region, pivot, pixelsPerUnit);
    // With no image to measure, the constructor left the size at 0; PictureShared checks the
    // decoded picture against these numbers.
    sprite->pictureWidth_ = width;
    sprite->pictureHeight_ = height;
    sprite->decode_ = std::move(decode);
    return sprite;
}

// The decoder runs once: it is dropped after it returns, even with a failure, and the blank
// picture stored instead answers later calls. That picture has at least one pixel a side, so a
// sprite built with a null image still returns one.
const std::shared_ptr<const Image>& Sprite::PictureShared() const {
    if (image_) return image_;
    std::shared_ptr<const Image> decoded = decode_ ? decode_() : nullptr;
    decode_ = nullptr;
    if (!decoded || decoded->width != pictureWidth_ || decoded->height != pictureHeight_)
        decoded = std::make_shared<const Image>(std::max(pictureWidth_, 1), std::max(pictureHeight_, 1));
    image_ = std::move(decoded);
    return image_;
}

std::shared_ptr<Sprite> Sprite::FromImage(std::string name, std::shared_ptr<const Image> image, float pixelsPerUnit) {
    Rect region{0, 0, static_cast<float>(image->width), static_cast<float>(image->height)};
    return std::make_shared<Sprite>(std::move(name), std::move(image), region, Vec2{0.5f, 0.5f}, pixelsPerUnit);
}

bool Sprite::IsOpaque() const {
    if (opaque_ < 0) {
        const Image& picture = Picture();
        const int x0 = std::clamp(static_cast<int>(region_.x), 0, picture.width);
        const int y0 = std::clamp(static_cast<int>(region_.y), 0, picture.height);
        // Rounding outward counts partly covered pixels: x from 1.5 to 3.5 tests columns 1 to 3.
        const int x1 = std::clamp(static_cast<int>(std::ceil(region_.xMax())), x0, picture.width);
        const int y1 = std::clamp(static_cast<int>(std::ceil(region_.yMax())), y0, picture.height);
        bool all = x1 > x0 && y1 > y0;
        for (int y = y0; all && y < y1; ++y)
            for (int x = x0; all && x < x1; ++x) all = picture.Pixel(x, y)[3] == 255;
        opaque_ = all ? 1 : 0;
    }
    return opaque_ == 1;
}


Texture* Sprite::TextureFor(Renderer& renderer) const {
    auto& slot = textures_[renderer.Id()];
    // Filled on the first call for each renderer; if the upload gives null, the next call tries
    // again.
    if (!slot) slot = renderer.CreateTextureShared(PictureShared());
    return slot.get();
}

}  // namespace engine
