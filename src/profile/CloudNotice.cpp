/*
 * Builds a text strip on a canvas of its own and takes it away again after a few seconds. Show
 * assembles the objects and puts the component on the root, so when Update has added up enough
 * frame time, destroying its own object removes the strip and caption too.
 */
#include "profile/CloudNotice.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"

namespace nf {
namespace {

constexpr engine::Color kStrip{0.35f, 0.06f, 0.08f, 0.92f};
constexpr int kAboveEverything = 30000;

}  // namespace

CloudNotice* CloudNotice::Show(engine::Engine& engine, const std::string& text) {
    engine::GameObject* root = engine.CreateUIObject(kObjectName);
    engine.DontDestroyOnLoad(root);
    root->AddComponent<engine::ui::Canvas>()->sortingOrder = kAboveEverything;
    engine::GameObject* strip = engine.CreateUIObject("Strip", root);
    engine::Transform& t = strip->transform();
    // The anchors span the parent's width at its top edge, so the -48 below leaves 24 free on each
    // side and 120 is the height.
    t.SetAnchorMin({0, 1});
    t.SetAnchorMax({1, 1});
    t.SetPivot({0.5f, 1});
    t.SetAnchoredPosition({0, -24});
    t.SetSizeDelta({-48, 120});
    strip->AddComponent<engine::ui::Image>()->color = kStrip;
    engine::GameObject* caption = engine.CreateUIObject("Text", strip);
    caption->transform().Stretch();
    auto* label = caption->AddComponent<engine::ui::RichText>(text);
    label->fontSize = 36;
    label->color = engine::Color::White();
    label->horizontalAlign = engine::ui::HorizontalAlign::Center;
    label->verticalAlign = engine::ui::VerticalAlign::Middle;
    return root->AddComponent<CloudNotice>();
}

void CloudNotice::Update() {
    shown_ += engine().Time().deltaTime;
    if (shown_ >= kShownSeconds) engine().Destroy(&gameObject());
}

}  // namespace nf
