/*
 * Keeps a table of named UI elements and moves each through hidden, opening, shown and closing. An
 * element has to be registered before an open or show call can find it. Popups, side menus and
 * menus go through OpenExclusive, which closes the one held in that kind's slot first; panel
 * groups have no slot and are shown or hidden independently. Show and Hide set the phase, Update
 * then steps the progress once a frame, and all three pass through Apply, which turns progress
 * into fade, scale and activation.
 */
#include "platform/ui/Panels.h"

#include <algorithm>
#include <utility>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace engine::ui {
namespace {

const char* KindName(PanelKind kind) {
    switch (kind) {
        case PanelKind::Popup: return "popup";
        case PanelKind::SideMenu: return "side menu";
        case PanelKind::Menu: return "menu";
        case PanelKind::PanelGroup: return "panel group";
    }
    return "element";
}

// Slow at both ends and fastest in the middle: 0.25 gives 0.156, 0.5 gives 0.5. It maps 0 to 0 and
// 1 to 1, so a finished transition lands exactly on its end look.
float Ease(float t) { return t * t * (3 - 2 * t); }

Ref<Panels>& Slot() {
    static Ref<Panels> instance;
    return instance;
}

}  // namespace

Panels& Panels::Instance() {
    Engine& engine = Engine::Current();
    Ref<Panels>& slot = Slot();
    Panels* panels = slot.get();
    // A different current engine gets a fresh instance whose table starts empty, so elements must
    // be registered again with it.
    if (!panels || &panels->engine() != &engine) {
        GameObject* object = engine.CreateObject("Panels");
        engine.DontDestroyOnLoad(object);
        slot = panels = object->AddComponent<Panels>();
    }
    return *panels;
}

bool Panels::Register(PanelKind kind, GameObject* element) {
    if (!element) {
        log::Error(std::string("Panels: cannot register a missing ") + KindName(kind));
        return false;
    }
    if (!element->GetComponent<PanelFade>()) element->AddComponent<PanelFade>();
    Element e;
    e.kind = kind;
    e.object = element;
    // Read once here; SetLook computes every later scale from this value, so a popup or side menu
    // should be at its normal size when registered.
    e.restingScale = element->transform().localScale();
    bool active = element->activeSelf();
    e.phase = active ? Phase::Shown : Phase::Hidden;
    e.progress = active ? 1.0f : 0.0f;
    // Assigning into the existing map entry keeps its address, so a current pointer to a replaced
    // element of the same name remains valid.
    Element& stored = elements_[element->name()];
    stored = e;
    Element** current = kind == PanelKind::Popup ? &currentPopup_
                        : kind == PanelKind::SideMenu ? &currentSideMenu_
                        : kind == PanelKind::Menu ? &currentMenu_ : nullptr;
    // If several elements of one kind start active, the first registered becomes the current one;
    // panel groups have no slot, hence the null pointer.
    if (current && active && !*current) *current = &stored;  // shown by the scene from the start
    // A scene built anew replaces the element that was open with a hidden one: nothing is open.
    if (current && !active && *current == &stored) *current = nullptr;
    return true;
}

bool Panels::IsRegistered(const std::string& name) const { return elements_.count(name) > 0; }

// Returns null after logging the reason. A destroyed object keeps its entry, so it is told apart
// from a name that was never registered.
Panels::Element* Panels::Find(const std::string& name, PanelKind kind, const char* operation) {
    auto it = elements_.find(name);
    std::string problem;
    if (it == elements_.end()) problem = "no element named '" + name + "' is registered";
    else if (!it->second.object) problem = "the element '" + name + "' was destroyed";
    else if (it->second.kind != kind)
        problem = "'" + name + "' is a " + KindName(it->second.kind) + ", not a " + KindName(kind);
    if (problem.empty()) return &it->second;
    log::Error(std::string("Panels.") + operation + ": " + problem);
    return nullptr;
}

bool Panels::OpenExclusive(const std::string& name, PanelKind kind, Element*& current, const char* operation) {
    // Looked up before anything closes, so a wrong name leaves the current element open. Reopening
    // the current one skips the close and only calls Show again.
    Element* e = Find(name, kind, operation);
    if (!e) return false;
    if (current != e) Close(current);
    current = e;
    Show(*e);
    return true;
}

void Panels::Close(Element*& current) {
    // The slot is emptied before hiding, because with no transition time Hide deactivates the
    // object at once, and code run by that must already see nothing open.
    Element* e = std::exchange(current, nullptr);
    if (e && e->object) Hide(*e);
}

bool Panels::OpenPopup(const std::string& name) { return OpenExclusive(name, PanelKind::Popup, currentPopup_, "OpenPopup"); }
void Panels::ClosePopup() { Close(currentPopup_); }
bool Panels::OpenSideMenu(const std::string& name) {
    return OpenExclusive(name, PanelKind::SideMenu, currentSideMenu_, "OpenSideMenu");
}
void Panels::CloseSideMenu() { Close(currentSideMenu_); }
bool Panels::OpenMenu(const std::string& name) { return OpenExclusive(name, PanelKind::Menu, currentMenu_, "OpenMenu"); }
void Panels::CloseMenu() { Close(currentMenu_); }

bool Panels::ShowPanelGroup(const std::string& name) {
    Element* e = Find(name, PanelKind::PanelGroup, "ShowPanelGroup");
    if (e) Show(*e);
    return e != nullptr;
}

bool Panels::HidePanelGroup(const std::string& name) {
    Element* e = Find(name, PanelKind::PanelGroup, "HidePanelGroup");
    if (e) Hide(*e);
    return e != nullptr;
}

bool Panels::IsPanelGroupShown(const std::string& name) const {
    auto it = elements_.find(name);
    // Closing counts as not shown, matching the current queries, which go null as soon as a close
    // is requested.
    return it != elements_.end() && it->second.object && it->second.kind == PanelKind::PanelGroup &&
           (it->second.phase == Phase::Opening || it->second.phase == Phase::Shown);
}

bool Panels::InTransition() const {
    for (const auto& entry : elements_)
        if (entry.second.object && (entry.second.phase == Phase::Opening || entry.second.phase == Phase::Closing))
            return true;
    return false;
}

// A menu is the screen's furniture: shown, it goes over its plain siblings but stays under any
// popup, side menu or panel group already showing, whose dimmed background must cover it.
void Panels::PlaceOnTop(Element& e) {
    GameObject* object = e.object.get();
    object->SetAsLastSibling();
    if (e.kind != PanelKind::Menu) return;
    // The element is last at this point, so its index is an upper bound. With a popup at 1 and the
    // menu at 2, the minimum is 1 and the menu takes the popup's place.
    std::size_t lowest = object->GetSiblingIndex();
    for (const auto& [name, other] : elements_) {
        GameObject* o = other.object.get();
        if (!o || o == object || o->parent() != object->parent() || other.kind == PanelKind::Menu) continue;
        // A closing element is still visible and therefore still keeps the menu beneath it.
        if (other.phase == Phase::Hidden) continue;
        lowest = std::min(lowest, o->GetSiblingIndex());
    }
    object->SetSiblingIndex(lowest);
}

void Panels::Show(Element& e) {
    GameObject* object = e.object.get();
    PlaceOnTop(e);
    // Only a hidden element starts from zero. One caught closing at 0.4 opens again from 0.4,
    // without a jump, and one already shown stays at 1.
    if (e.phase == Phase::Hidden) e.progress = 0;
    e.phase = transitionSeconds > 0 && e.progress < 1 ? Phase::Opening : Phase::Shown;
    if (e.phase == Phase::Shown) e.progress = 1;
    else inMotion_ = true;
    // The starting look is set before activation, so the object never becomes active with the look
    // it was left with.
    Apply(e);
    object->SetActive(true);
}

void Panels::Hide(Element& e) {
    if (e.phase == Phase::Hidden) return;
    e.phase = Phase::Closing;
    inMotion_ = true;
    // With no transition time, zero progress makes the Apply below finish the close immediately
    // instead of waiting for Update.
    if (transitionSeconds <= 0) e.progress = 0;
    Apply(e);
}

void Panels::Apply(Element& e) {
    GameObject* object = e.object.get();
    if (e.phase == Phase::Closing && e.progress <= 0) {
        // The phase changes before deactivation, so callbacks run by SetActive already find the
        // element hidden.
        e.phase = Phase::Hidden;
        object->SetActive(false);
        SetLook(e, 1, true);  // the resting look, should the game show the object by itself
        return;
    }
    SetLook(e, Ease(Clamp01(e.progress)), e.phase != Phase::Closing);
}

void Panels::SetLook(Element& e, float shown, bool live) {
    GameObject* object = e.object.get();
    auto* fade = object->GetComponent<PanelFade>();
    if (!fade) fade = object->AddComponent<PanelFade>();
    fade->alpha = shown;
    fade->blocksRaycasts = live;  // a closing element lets the pointer through
    fade->SetInteractable(live);
    // Computed from the resting scale, not the present one, so repeated steps don't compound. At
    // shown 0.5 the factor is 0.95.
    if (Scales(e)) object->transform().SetLocalScale(e.restingScale * Lerp(kOpeningScale, 1.0f, shown));
}

// Steps the transitions; a frame with none under way does not look at the elements.
void Panels::Update() {
    if (!inMotion_) return;
    // Cleared before the loop, not after, so that a Show or Hide called from a callback can set it
    // again without being lost.
    inMotion_ = false;
    float dt = static_cast<float>(engine().Time().deltaTime);
    // At 0.2 seconds a 0.05 second frame moves progress by 0.25, so a full transition takes four
    // frames. If the time is set to zero midway, one step ends it.
    float step = transitionSeconds > 0 ? dt / transitionSeconds : 1.0f;
    for (auto& entry : elements_) {
        Element& e = entry.second;
        if (!e.object || (e.phase != Phase::Opening && e.phase != Phase::Closing)) continue;
        e.progress = std::clamp(e.progress + (e.phase == Phase::Opening ? step : -step), 0.0f, 1.0f);
        if (e.phase == Phase::Opening && e.progress >= 1) e.phase = Phase::Shown;
        Apply(e);
        // Apply's callbacks may show or hide others (setting the flag again); this one moves on
        // while it is still under way.
        if (e.phase == Phase::Opening || e.phase == Phase::Closing) inMotion_ = true;
    }
}

}  // namespace engine::ui
