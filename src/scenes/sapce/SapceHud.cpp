/*
 * Makes the basic UI pieces that the scene's larger builders combine. UiNode creates and places an
 * object, Picture and Label put an image or a text on one, and SliderBar joins them into a display
 * bar. Art turns a path into a sprite for the pictures.
 */
#include "framework/GameAssets.h"
#include "platform/ui/Slider.h"
#include "scenes/sapce/SapceParts.h"

namespace nf::sapce {
using namespace engine;

std::shared_ptr<Sprite> Art(const std::string& path) {
    // An empty path asks for no art, which lets Picture make a plain tinted area.
    if (path.empty()) return nullptr;
    return GameAssets::Catalogue().LoadSprite(path);
}

GameObject* UiNode(Engine& e, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject* o = e.CreateUIObject(name, parent);
    Transform& t = o->transform();
    t.SetAnchor(anchor);
    t.SetAnchoredPosition(position);
    t.SetSizeDelta(size);
    return o;
}

ui::Image* Picture(GameObject* node, const std::string& art, Color tint) {
    auto* image = node->AddComponent<ui::Image>();
    image->sprite = Art(art);
    image->color = tint;
    // Without a sprite there are no proportions to keep; callers that stretch their art switch
    // this off afterwards.
    image->preserveAspect = image->sprite != nullptr;
    return image;
}

ui::RichText* Label(Engine& e, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                    float fontSize) {
    auto* label = UiNode(e, name, parent, anchor, position, size)->AddComponent<ui::RichText>();
    label->fontSize = fontSize;
    label->horizontalAlign = ui::HorizontalAlign::Center;
    label->verticalAlign = ui::VerticalAlign::Middle;
    // Captions lie on top of buttons, so they must let the pointer through.
    label->raycastTarget = false;
    return label;
}

ui::Slider* SliderBar(Engine& e, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                      Color tint, ui::Image** fillImage) {
    GameObject* node = UiNode(e, name, parent, anchor, position, size);
    Picture(node, "UI\\bar_bg")->preserveAspect = false;
    // Zero offsets with anchors from corner to corner make the fill cover the bar, and the pivot
    // sits on its left edge.
    GameObject* fill = UiNode(e, "Fill", node, {0, 0}, {0, 0}, {0, 0});
    fill->transform().SetAnchorMax({1, 1});
    fill->transform().SetPivot({0, 0.5f});
    ui::Image* image = Picture(fill, "UI\\bar_fill_white", tint);
    image->preserveAspect = false;
    if (fillImage) *fillImage = image;
    auto* slider = node->AddComponent<ui::Slider>();
    slider->fillRect = fill;
    slider->interactable = false;
    slider->SetValue(0);
    return slider;
}

}  // namespace nf::sapce
