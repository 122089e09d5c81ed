/*
 * Gathers the tabs below its object, then keeps one selection, picked by tab or by object name.
 * Both ways repaint the live tabs first and call the listeners last, so a listener already finds
 * the new selection in place.
 */
#include "framework/TabGroup.h"

#include "platform/GameObject.h"

namespace nf {

void TabGroup::Start() {
    tabs.clear();
    for (Tab* tab : gameObject().GetComponentsInChildren<Tab>(true)) {
        tab->SetGroup(this);
        tabs.emplace_back(tab);
    }
    // Going through Select means listeners hear of this first choice too.
    if (!selected && !tabs.empty() && tabs.front()) Select(*tabs.front());
}

void TabGroup::Select(Tab& tab) {
    for (const auto& each : tabs)
        if (each) each->Select(each.get() == &tab);
    selected = &tab;
    onSelect.Invoke(tab.gameObject().name());
}

void TabGroup::Select(const std::string& tabName) {
    for (const auto& each : tabs) {
        if (!each) continue;
        const bool named = each->gameObject().name() == tabName;
        each->Select(named);
        if (named) selected = each;
    }
    onSelect.Invoke(tabName);
}

}  // namespace nf
