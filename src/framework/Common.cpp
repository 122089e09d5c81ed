/*
 * Holds a component's model and the bus listeners that should end with it. Subscribe records each
 * listener, Unsubscribe and OnDestroy take them off the bus, and the destructor covers whatever is
 * left. Propagate passes a value to the components on the same object that accept one.
 */
#include "framework/Common.h"

#include <algorithm>
#include <stdexcept>

#include "framework/ClassName.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Canvas.h"

namespace nf {

Common::~Common() {
    // Backstop for a subclass whose OnDestroy skipped ours: a listener must never outlive the
    // component its callback points into.
    for (const auto& listener : listeners_) {
        // Destructors are noexcept by default, so an exception leaving this loop would end the
        // program.
        try {
            Rx::Unsubscribe(listener);
        } catch (...) {
            // Already off the bus.
        }
    }
}

void Common::Populate(ModelObject model) {
    modelObject_ = std::move(model);
    Populate();
}

void Common::Publish(MessageId message, const std::any& data) { Rx::Publish(message, data); }

Rx::Listener Common::Subscribe(MessageId message, Rx::RxAction action) {
    Rx::Listener listener = Rx::Subscribe(message, std::move(action));
    listeners_.push_back(listener);
    return listener;
}

// Not recorded in listeners_, so OnDestroy leaves it waiting; the action must not assume that this
// component still exists.
void Common::WaitOnce(MessageId message, Rx::RxAction action) { Rx::WaitOnce(message, std::move(action)); }

void Common::Unsubscribe(const Rx::Listener& listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
    listener->Unsubscribe();
}

void Common::OnDestroy() {
    // One listener that is already gone must not leave the others subscribed.
    const std::vector<Rx::Listener> listeners = std::move(listeners_);
    // Emptied before the loop, so the destructor finds nothing to unsubscribe a second time.
    listeners_.clear();
    for (const auto& listener : listeners) {
        try {
            listener->Unsubscribe();
        } catch (...) {
            engine::log::Error(GetSignature() + " could not unsubscribe: " +
                               engine::ErrorText(std::current_exception()));
        }
    }
}

engine::Vec3 Common::CanvasToWorld(const engine::ui::Canvas* canvas, engine::Vec3 position) {
    if (!canvas) throw std::logic_error("CanvasToWorld needs a canvas");
    const engine::Rect root = canvas->RootRect();
    return CanvasToWorld(CanvasSpace{root.xMin(), root.yMin(), canvas->ScaleFactor()}, position);
}

std::string Common::GetSignature() const { return "[[" + gameObject().name() + " | " + TypeName() + "]]"; }

void Common::Propagate(const std::any& obj) {
    // References are gathered first because TakePropagation may add or destroy components while
    // the loop runs; one destroyed meanwhile reads as null and is skipped.
    std::vector<engine::Ref<engine::Component>> components;
    for (const auto& component : gameObject().components()) components.emplace_back(component.get());
    for (const auto& ref : components) {
        if (auto* target = dynamic_cast<PropagationTarget*>(ref.get())) target->TakePropagation(obj);
    }
}

// typeid of *this gives the dynamic type, so a subclass gets its own name without an override.
std::string Common::TypeName() const { return ShortClassName(typeid(*this)); }

}  // namespace nf
