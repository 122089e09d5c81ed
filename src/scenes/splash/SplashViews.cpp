/*
 * Supplies the node, picture and label builders of the splash scene, together with two small
 * components that work per frame. The builders stack on one another: labels are made from a node,
 * and the localized and early variants add a component that looks after the text.
 */
#include "scenes/splash/SplashViews.h"

#include <cmath>

#include "framework/Localization.h"
#include "framework/LocalizedText.h"
#include "platform/Engine.h"
#include "platform/assets/Assets.h"
#include "platform/ui/CanvasGroup.h"

namespace nf::splash {

using engine::GameObject;
using engine::Vec2;

GameObject* Node(GameObject* parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject* o = parent->engine().CreateUIObject(name, parent);
    auto& t = o->transform();
    t.SetAnchor(anchor);
    t.SetAnchoredPosition(position);
    // Since the anchor is a single point, the size delta is the node's full size.
    t.SetSizeDelta(size);
    return o;
}

GameObject* FullNode(GameObject* parent, const char* name) {
    GameObject* o = parent->engine().CreateUIObject(name, parent);
    o->transform().Stretch();
    return o;
}

engine::ui::Image* Picture(GameObject* node, const char* path, engine::Color tint) {
    auto* image = node->AddComponent<engine::ui::Image>(engine::Assets::Shared().LoadSprite(path));
    image->color = tint;
    return image;
}

engine::ui::RichText* Label(GameObject* parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                            float fontSize, engine::Color color) {
    auto* label = Node(parent, name, anchor, position, size)->AddComponent<engine::ui::RichText>();
    label->fontSize = fontSize;
    label->color = color;
    label->horizontalAlign = engine::ui::HorizontalAlign::Center;
    label->verticalAlign = engine::ui::VerticalAlign::Middle;
    return label;
}

engine::ui::RichText* LocalizedLabel(GameObject* parent, const char* name, const char* key, Vec2 anchor,
                                     Vec2 position, Vec2 size, float fontSize) {
    engine::ui::RichText* label = Label(parent, name, anchor, position, size, fontSize);
    label->gameObject().AddComponent<LocalizedText>(key);
    return label;
}

void TranslatedWhenReady::Update() {
    // Asking again each frame lets the label fill in by itself once the language files are there,
    // with no event to subscribe to.
    if (auto* label = gameObject().GetComponent<engine::ui::RichText>()) label->text = Localization::Translate(key, true);
}

engine::ui::RichText* EarlyLabel(GameObject* parent, const char* name, const char* key, Vec2 anchor, Vec2 position,
                                 Vec2 size, float fontSize) {
    engine::ui::RichText* label = Label(parent, name, anchor, position, size, fontSize);
    label->gameObject().AddComponent<TranslatedWhenReady>(key);
    return label;
}

void Pulse::Update() {
    auto* group = gameObject().GetComponent<engine::ui::CanvasGroup>();
    // The canvas group is added on the first update if the node has none, so placing a Pulse on a
    // node is enough.
    if (!group) group = gameObject().AddComponent<engine::ui::CanvasGroup>();
    // The phase is the elapsed fraction of a period, wrapped to stay below 1; period must not be
    // 0. Phase 0 gives wave 1 and alpha 1, phase 0.25 gives 0.5 and 0.725, and phase 0.5 gives 0
    // and the low value of 0.45.
    phase_ = std::fmod(phase_ + static_cast<float>(engine().Time().deltaTime) / period, 1.0f);
    const float wave = 0.5f + 0.5f * std::cos(phase_ * 2 * 3.14159265f);
    group->alpha = low + (1 - low) * wave;
}

}  // namespace nf::splash
