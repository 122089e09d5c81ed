#pragma once
// A sprite: a region of a picture with a pivot and a pixels-per-world-unit scale. The CPU
// picture is kept so each renderer uploads its own texture on first draw. A sprite read from
// a file knows its size from the file's header and decodes the pixels on first use, so runs
// that never draw it never hold them.
// The pivot is normalized inside the region with (0, 0) at the bottom-left and (1, 1) at the
// top-right (y up, like world space): {0.5, 0.5} centres the sprite on its object.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/Math.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"

namespace engine {

class Sprite {
public:
    Sprite(std::string name, std::shared_ptr<const Image> image, Rect region, Vec2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100.0f);
    // The whole picture as one sprite.
    static std::shared_ptr<Sprite> FromImage(std::string name, std::shared_ptr<const Image> image,
                                             float pixelsPerUnit = 100.0f);
    // The whole of a width x height picture that `decode` makes on first use; a decoder that
    // fails (null or a picture of another size) leaves a transparent picture of that size.
    using Decoder = std::function<std::shared_ptr<const Image>()>;
    static std::shared_ptr<Sprite> Deferred(std::string name, int width, int height, Decoder decode,
                                            float pixelsPerUnit = 100.0f, Vec2 pivot = {0.5f, 0.5f});

    const std::string& Name() const { return name_; }
    const Image& Picture() const { return *PictureShared(); }
    const std::shared_ptr<const Image>& PictureShared() const;
    // The picture's size, known without decoding it.
    int PictureWidth() const { return pictureWidth_; }
    int PictureHeight() const { return pictureHeight_; }
    bool IsDecoded() const { return image_ != nullptr; }
    const Rect& Region() const { return region_; }  // pixels in the picture, origin top-left
    // Whether every pixel of the region is fully opaque (decodes the picture; kept after).
    bool IsOpaque() const;
    Vec2 Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    Vec2 WorldSize() const { return {region_.width / pixelsPerUnit_, region_.height / pixelsPerUnit_}; }

    // The texture of this sprite's picture on `renderer`, uploaded on first use.
    Texture* TextureFor(Renderer& renderer) const;

private:
    std::string name_;
    mutable std::shared_ptr<const Image> image_;
    mutable Decoder decode_;
    mutable signed char opaque_ = -1;  // unknown until asked
    int pictureWidth_ = 0, pictureHeight_ = 0;
    Rect region_;
    Vec2 pivot_;
    float pixelsPerUnit_;
    mutable std::unordered_map<std::uint64_t, std::shared_ptr<Texture>> textures_;  // by renderer id
};

}  // namespace engine
