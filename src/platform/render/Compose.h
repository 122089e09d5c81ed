#pragma once
// Static pictures laid over each other once, so a stack of layers that never move apart draws
// as one quad (one pass over the pixels instead of one per layer).
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/Sprite.h"

namespace engine {

struct ComposeLayer {
    std::shared_ptr<const Sprite> sprite;  // null layers are skipped
    float alpha = 1;                       // multiplies the layer's own alpha (a renderer's tint)
};

// The layers, bottom first, each laid "over" the ones below (straight alpha, as the renderers
// blend), on a transparent width x height picture. A layer whose region has another size is
// stretched over the whole picture (bilinear).
Image ComposeImage(int width, int height, const std::vector<ComposeLayer>& layers);

// The same as a sprite of the first layer's size, pivot and scale, composed on first use, so
// a run that never draws it never decodes the layers. Null without a first layer.
std::shared_ptr<Sprite> ComposeSprite(std::string name, std::vector<ComposeLayer> layers);

}  // namespace engine
