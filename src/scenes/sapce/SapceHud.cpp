#include "framework/GameAssets.h"
#include "scenes/sapce/SapceParts.h"

namespace nf::sapce {
using namespace engine;

std::shared_ptr<Sprite> Art(const std::string& path) {
    if (path.empty()) return nullptr;
    return GameAssets::Catalogue().LoadSprite(path);
}

GameObject* UiNode(Engine& e, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject* o = e.CreateUIObject(name, parent);
    Transform& t = o->transform();
    t.anchorMin = t.anchorMax = anchor;
    t.anchoredPosition = position;
    t.sizeDelta = size;
    return o;
}

ui::Image* Picture(GameObject* node, const std::string& art, Color tint) {
    auto* image = node->AddComponent<ui::Image>();
    image->sprite = Art(art);
    image->color = tint;
    image->preserveAspect = image->sprite != nullptr;
    return image;
}

ui::RichText* Label(Engine& e, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                    float fontSize) {
    auto* label = UiNode(e, name, parent, anchor, position, size)->AddComponent<ui::RichText>();
    label->fontSize = fontSize;
    label->horizontalAlign = ui::HorizontalAlign::Center;
    label->verticalAlign = ui::VerticalAlign::Middle;
    label->raycastTarget = false;
    return label;
}

}  // namespace nf::sapce
