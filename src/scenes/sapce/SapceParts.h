#pragma once
// Small builders shared by the scene's files.
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"

namespace engine::ui {
class Slider;
}

namespace nf {
class Gameplay;
}

namespace nf::sapce {

// The catalogue's picture at `path`, or null when it is not packaged.
std::shared_ptr<engine::Sprite> Art(const std::string& path);

engine::GameObject* UiNode(engine::Engine& e, const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size);
engine::ui::Image* Picture(engine::GameObject* node, const std::string& art, engine::Color tint = engine::Color::White());
engine::ui::RichText* Label(engine::Engine& e, engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                            engine::Vec2 position, engine::Vec2 size, float fontSize);
// A bar that only shows a value (0 to 1), filled in `tint`; the fill's image through `fillImage`.
engine::ui::Slider* SliderBar(engine::Engine& e, engine::GameObject* parent, const std::string& name,
                              engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, engine::Color tint,
                              engine::ui::Image** fillImage = nullptr);

// The scrolling background: sky faces and star slices under a Parallax.
void BuildBackdrop(engine::Engine& e);
// The hidden banners and overlays of the HUD, wired to the controller.
void BuildBanners(engine::Engine& e, engine::GameObject* root, Gameplay& g);
// The shortcut buttons of the game menu (the settings gear).
void BuildShorts(engine::Engine& e, engine::GameObject* menu);
// Makes "<sprite name=X>" in rich texts show the entity icon "Entity\\X".
void InstallHudIcons();

// The label layer of the HUD canvas: world-positioned labels show their text there.
engine::GameObject* LabelLayer();
void SetLabelLayer(engine::GameObject* layer);

}  // namespace nf::sapce
