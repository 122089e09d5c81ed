#pragma once
// A row of tabs (its children's Tab components), one of them selected; tells its listeners
// the name of the selected tab's object.
#include <string>
#include <vector>

#include "framework/Common.h"
#include "framework/Tab.h"
#include "platform/Object.h"
#include "platform/ui/UiEvent.h"

namespace nf {

class TabGroup : public Common {
public:
    std::vector<engine::Ref<Tab>> tabs;
    engine::ui::UiEvent<const std::string&> onSelect;
    engine::Ref<Tab> selected;

    // `tab` shows selected and every other tab unselected.
    void Select(Tab& tab);
    // Every tab whose object is named `tabName` shows selected, the others unselected; the last
    // of them becomes the selected one (none: it stays). Listeners hear `tabName` either way.
    void Select(const std::string& tabName);

    // Collects its tabs (hidden ones included), joins them to itself, selects the first when
    // none is selected yet.
    void Start() override;
};

}  // namespace nf
