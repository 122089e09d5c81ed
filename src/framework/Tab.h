#pragma once
// One tab of a TabGroup: its image shows whether it is the selected one. Clicking the button
// on the tab's object (or calling Click) selects it in its group.
#include "framework/Common.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/ui/Image.h"

namespace nf {

class TabGroup;

class Tab : public Common {
public:
    engine::Ref<engine::ui::Image> image;
    engine::Color selected = engine::Color::White();
    engine::Color unselected{0.5f, 0.5f, 0.5f, 1};
    engine::Ref<TabGroup> group;

    // The selected or the unselected colour. Throws std::logic_error without an image.
    void Select(bool act);
    // Selects this tab in its group. Throws std::logic_error "No tab group" without one.
    void Click();
    void SetGroup(TabGroup* tabGroup);

    // Listens to the button on this object, if there is one.
    void Awake() override;
    // Black until a group selects (or unselects) it.
    void Start() override;

private:
    engine::ui::Image& ImageView() const;
};

}  // namespace nf
