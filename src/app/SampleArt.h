#pragma once
// Pictures for the engine sample scene, drawn in code so the sample needs no files.
#include <memory>

#include "platform/render/Image.h"

namespace app {

std::shared_ptr<engine::Image> DrawShip(int size);
std::shared_ptr<engine::Image> DrawEnemy(int size);
std::shared_ptr<engine::Image> DrawCoin(int size);
std::shared_ptr<engine::Image> DrawStar(int size);
std::shared_ptr<engine::Image> DrawPanel(int width, int height, engine::Color fill, engine::Color border);

}  // namespace app
