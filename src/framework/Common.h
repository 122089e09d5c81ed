#pragma once
// The base of the game's components: a model with a Populate() step that redraws the view,
// bus subscriptions that end with the component, and promise-returning timed operations.
//
//   class GoldLabel : public CommonWithModel<double> {
//   public:
//       using Common::Populate;                       // keeps Populate(model) visible
//       void Awake() override { Subscribe(MessageId::EntityUpdate, [this](const std::any&) { Populate(); }); }
//       void Populate() override { if (const double* gold = Model()) text = FormatNumber(*gold); }
//   };
//   label->Populate(12.5);
//   Delay(1).Then([] { ... });   // runs on the root: the callback must not assume the view lives
//
// A subclass that overrides OnDestroy calls Common::OnDestroy().
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/Rx.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Promise.h"
#include "platform/Routine.h"

namespace engine::ui {
class Canvas;
}

namespace nf {

// The model a view shows: any value, or nothing.
using ModelObject = std::any;

// The rectangle and scale of a screen-overlay canvas, for CanvasToWorld.
struct CanvasSpace {
    float xMin = 0;
    float yMin = 0;
    float scaleFactor = 1;
};

// Components that accept a value handed around their scene object by Propagate.
class PropagationTarget {
public:
    virtual ~PropagationTarget() = default;
    virtual void TakePropagation(const std::any& obj) = 0;
};

class Common : public engine::Component {
public:
    ~Common() override;

    // ---- model ---------------------------------------------------------------------------
    void Populate(ModelObject model);
    // Redraws from the model; does nothing here.
    virtual void Populate() {}
    const ModelObject& GetModelObject() const { return modelObject_; }
    void SetModelObject(ModelObject model) { modelObject_ = std::move(model); }

    // ---- bus -----------------------------------------------------------------------------
    void Publish(MessageId message, const std::any& data = {});
    // Ends with this component.
    Rx::Listener Subscribe(MessageId message, Rx::RxAction action);
    // The same, handing `onValue` the payload read as T (Rx::Value).
    template <class T, class OnValue>
    Rx::Listener SubscribeTo(MessageId message, OnValue onValue) {
        return Subscribe(message, [message, onValue = std::move(onValue)](const std::any& data) {
            onValue(Rx::Value<T>(message, data));
        });
    }
    // Ends with its first delivery, not with this component.
    void WaitOnce(MessageId message, Rx::RxAction action);
    void Unsubscribe(const Rx::Listener& listener);
    std::size_t SubscriptionCount() const { return listeners_.size(); }

    void OnDestroy() override;

    // ---- timed operations ----------------------------------------------------------------
    // Maps progress in [0, 1] to the value handed to a tween; empty means linear.
    using Curve = std::function<float(float)>;
    // update(curve(x)) once per frame as x goes from 0 to 1 over `duration`; curve(0) at once,
    // curve(1) last. Runs on the root, so it outlives the caller.
    engine::Promise<void> Tween(std::function<void(float)> update, float duration, Curve curve = {});
    // update(0), ..., update(n) every `step` game seconds, n = duration / step truncated.
    // Runs on this component and never settles if it is destroyed first.
    engine::Promise<void> Repeat(std::function<void(std::int32_t)> update, float duration, float step);
    // Resolves after `seconds` of game time. Runs on the root.
    engine::Promise<void> Delay(float seconds);
    // Resolves when `routine` has run to its end on this component.
    engine::Promise<void> ToPromise(engine::Routine routine);

    // ---- formatting ----------------------------------------------------------------------
    // "hh:mm:ss" of the duration, whole days dropped.
    static std::string FormatTime(std::int32_t seconds);
    // "1d 2h 3m 4s" with the translated unit texts; parts that are 0 are left out.
    static std::string FormatTimeHuman(std::int64_t seconds);
    // One decimal, halves away from zero, "." in every locale.
    static std::string FormatSeconds(double seconds);
    static std::string FormatNumber(double value);

    // A canvas position (canvas units) to the world position under it, through the main camera.
    // Throws std::logic_error when there is no main camera.
    static engine::Vec3 CanvasToWorld(const CanvasSpace& canvas, engine::Vec3 position);
    // The same for a canvas of the engine: its root rectangle and scale factor. Throws
    // std::logic_error for a null canvas.
    static engine::Vec3 CanvasToWorld(const engine::ui::Canvas* canvas, engine::Vec3 position);

    // "[[" + object name + " | " + class name + "]]"
    std::string GetSignature() const;
    // Hands `obj` to every PropagationTarget on this scene object.
    void Propagate(const std::any& obj);

    // The C++ class name without namespaces.
    std::string TypeName() const override;

protected:
    ModelObject& ModelObjectRef() { return modelObject_; }

private:
    // Where Tween and Delay run: the root, or this component before the root exists.
    engine::Component& LongLivedOwner();

    ModelObject modelObject_;
    std::vector<Rx::Listener> listeners_;
};

}  // namespace nf
