/*
 * A press runs from the button's listener through Click to the group, which then calls Select on
 * its tabs to recolour them. The tab leaves the choice to the group, so it needs one before its
 * first press.
 */
#include "framework/Tab.h"

#include <stdexcept>

#include "framework/TabGroup.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"

namespace nf {

void Tab::Awake() {
    if (auto* button = GetComponent<engine::ui::Button>()) button->AddClickListener([this] { Click(); });
}

void Tab::Start() { ImageView().color = engine::Color::Black(); }

void Tab::Select(bool act) { ImageView().color = act ? selected : unselected; }

void Tab::Click() {
    TabGroup* tabGroup = group.get();
    if (!tabGroup) throw std::logic_error("No tab group");
    tabGroup->Select(*this);
}

void Tab::SetGroup(TabGroup* tabGroup) { group = tabGroup; }

engine::ui::Image& Tab::ImageView() const {
    engine::ui::Image* view = image.get();
    if (!view) throw std::logic_error(GetSignature() + " has no image");
    return *view;
}

}  // namespace nf
