#pragma once
// Small builders for the splash scene's UI nodes, laid out on the canvas's 1080x1920 reference.
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"

namespace nf::splash {

// A node anchored at `anchor` (0..1 of the parent), offset by `position`, of `size` units.
engine::GameObject* Node(engine::GameObject* parent, const char* name, engine::Vec2 anchor, engine::Vec2 position,
                         engine::Vec2 size);
// A node filling its parent.
engine::GameObject* FullNode(engine::GameObject* parent, const char* name);

// An image of the packaged sprite `path` ("UI\\panel"); a plain colour when the sprite is missing.
engine::ui::Image* Picture(engine::GameObject* node, const char* path, engine::Color tint = engine::Color::White());
engine::ui::RichText* Label(engine::GameObject* parent, const char* name, engine::Vec2 anchor, engine::Vec2 position,
                            engine::Vec2 size, float fontSize, engine::Color color = engine::Color::White());
// A label showing a translation key, refreshed when the language changes.
engine::ui::RichText* LocalizedLabel(engine::GameObject* parent, const char* name, const char* key,
                                     engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, float fontSize);

// The translation of `key`, or nothing while the language files are not loaded yet, for the
// labels shown before the framework starts.
class TranslatedWhenReady : public engine::Component {
public:
    explicit TranslatedWhenReady(std::string translationKey) : key(std::move(translationKey)) {}
    std::string key;
    void Update() override;
    std::string TypeName() const override { return "TranslatedWhenReady"; }
};
engine::ui::RichText* EarlyLabel(engine::GameObject* parent, const char* name, const char* key, engine::Vec2 anchor,
                                 engine::Vec2 position, engine::Vec2 size, float fontSize);

// Sways the alpha of its canvas group between `low` and 1, to draw the eye to a prompt.
class Pulse : public engine::Component {
public:
    float low = 0.45f;
    float period = 1.4f;
    void Update() override;
    std::string TypeName() const override { return "Pulse"; }

private:
    float phase_ = 0;
};

}  // namespace nf::splash
