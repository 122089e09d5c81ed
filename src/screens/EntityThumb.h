#pragma once
// One thumbnail of a list of weapons or team members: the entity's icon, its level, a
// selection highlight, an attention marker and a press that selects it.
#include <cstdint>
#include <functional>
#include <string>

#include "framework/CommonWithModel.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "values/EntityId.h"

namespace engine::ui {
class Image;
class RichText;
}  // namespace engine::ui

namespace nf {

class AttentionMark;
class Grayscalable;

struct EntityThumbData {
    std::string path;  // the marker's attention path ("weapon.Missle", "skill.Team3")
    EntityId id = EntityId::None;
    std::int64_t level = 0;  // 0: not unlocked yet
    bool selected = false;
    std::function<void(EntityId)> onClick;
};

class EntityThumb : public CommonWithModel<EntityThumbData> {
public:
    // A thumbnail is named after what it shows: "Thumb.LightGun".
    static constexpr const char* kNamePrefix = "Thumb.";
    static constexpr float kSelectedAlpha = 0.5f;

    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::GameObject> levelIcon;
    engine::Ref<engine::ui::RichText> levelText;
    engine::Ref<AttentionMark> mark;
    engine::Ref<engine::GameObject> locked;
    engine::Color frameActive{0.45f, 0.9f, 1, 1};
    engine::Color frameLocked{0.55f, 0.58f, 0.66f, 1};
    engine::Ref<engine::ui::Image> frame;
    engine::Ref<engine::ui::Image> selectedImage;
    engine::Ref<Grayscalable> gray;

    static std::string NameOf(EntityId id) { return kNamePrefix + ToString(id); }

    using Common::Populate;
    void Populate() override;
    void Click();
};

}  // namespace nf
