// The component base: subscriptions, models, propagation, lists and the canvas conversion.
#include <stdexcept>

#include <gmock/gmock.h>

#include "FrameworkFixture.h"
#include "framework/CommonList.h"
#include "framework/CommonWithModel.h"
#include "platform/render/Camera.h"
#include "values/EntityId.h"

namespace nf::test {
namespace {

// Exercises the Common component base through small views that count their redraws and, for
// numbers, record the values drawn. A view subscribes to Rx through its own methods, which ties
// those listeners to its lifetime, and holds a model that is read back by type. Propagate and
// CommonList hand values on to other views, on the same object or on rows built for the items.
// Destroyed objects leave at the end of a frame, so tests that look at what is left usually step
// the engine first.
class NumberView : public CommonWithModel<std::int32_t> {
public:
    using Common::Populate;
    int redraws = 0;
    std::vector<std::int32_t> shown;
    // Each redraw is counted, but a value is recorded only when a model is set.
    void Populate() override {
        ++redraws;
        if (const std::int32_t* value = Model()) shown.push_back(*value);
    }
};

class TextView : public CommonWithModel<std::string> {
public:
    using Common::Populate;
    int redraws = 0;
    void Populate() override {
        ++redraws;
        // Reading the model makes a redraw throw when the stored value is not a string.
        Model();
    }
};

class PlainComponent : public engine::Component {};

// Overrides the destruction callback and forgets to call the base.
class ForgetfulView : public Common {
public:
    void OnDestroy() override {}
};

class CommonTest : public FrameworkTest {
protected:
    CommonTest() { InitBareHost(); }

    template <class T>
    T* Spawn(const std::string& name) {
        return engine.CreateObject(name)->AddComponent<T>();
    }
    // The component pointer dangles once this returns, because the step completes the destruction.
    void DestroyNow(engine::Component* component) {
        engine.Destroy(&component->gameObject());
        Frames(1);
    }
};

TEST_F(CommonTest, SubscriptionsEndWithTheViewButWaitOnceOutlivesIt) {
    auto* view = Spawn<NumberView>("View");
    int calls = 0;
    view->Subscribe(MessageId::BossUpdate, [&](const std::any&) { ++calls; });
    view->Subscribe(MessageId::BossUpdate, [&](const std::any&) { ++calls; });
    // Weighted by 100 so that one total tells the listeners apart: 100 means this one ran once,
    // though its message is published twice, and neither of the other two ran.
    view->WaitOnce(MessageId::WorldChanged, [&](const std::any&) { calls += 100; });
    // WaitOnce is not counted among the view's own subscriptions, which fits its outliving the
    // view.
    EXPECT_EQ(view->SubscriptionCount(), 2u);

    DestroyNow(view);
    Rx::Publish(MessageId::BossUpdate);
    Rx::Publish(MessageId::WorldChanged);
    Rx::Publish(MessageId::WorldChanged);
    EXPECT_EQ(calls, 100);
    EXPECT_EQ(Rx::ListenerCount(MessageId::BossUpdate), 0u);
    EXPECT_EQ(Rx::ListenerCount(MessageId::WorldChanged), 0u);
}

// A listener reads the value it was sent; a sender of another type (or of nothing) is a
// failing listener the bus logs, never a silent default.
TEST_F(CommonTest, TypedSubscriptionHandsOverThePayloadAndRefusesAnotherType) {
    auto* view = Spawn<NumberView>("View");
    std::vector<std::int32_t> worlds;
    view->SubscribeTo<std::int32_t>(MessageId::WorldChanged, [&](std::int32_t world) { worlds.push_back(world); });
    struct Case {
        const char* name;
        std::any payload;
        bool delivered;
    };
    for (const Case& c : {Case{"int", std::int32_t{7}, true}, Case{"double", 7.0, false},
                          Case{"string", std::string("7"), false}, Case{"nothing", std::any{}, false}}) {
        SCOPED_TRACE(c.name);
        worlds.clear();
        log.lines.clear();
        Rx::Publish(MessageId::WorldChanged, c.payload);
        EXPECT_EQ(worlds, c.delivered ? std::vector<std::int32_t>{7} : std::vector<std::int32_t>{});
        // Publish does not throw when a listener fails, so the refusal shows only in the log. The
        // line must be there for a wrong payload and absent for the int.
        EXPECT_EQ(log.HasErrorContaining("Rx listener of WorldChanged failed: WorldChanged carried"), !c.delivered);
    }
    // An empty payload is a valid answer here and gives no value. A wrong type still throws,
    // straight to the caller, since no bus stands in between.
    EXPECT_EQ(Rx::OptionalValue<EntityId>(MessageId::EntityUpdate, {}), std::nullopt);
    EXPECT_EQ(Rx::OptionalValue<EntityId>(MessageId::EntityUpdate, EntityId::Gem), EntityId::Gem);
    EXPECT_THROW(Rx::OptionalValue<EntityId>(MessageId::EntityUpdate, std::int32_t{3}), RxError);
}

TEST_F(CommonTest, UnsubscribeThroughTheViewForgetsTheListener) {
    auto* view = Spawn<NumberView>("View");
    auto listener = view->Subscribe(MessageId::BossUpdate, [](const std::any&) {});
    view->Unsubscribe(listener);
    EXPECT_EQ(view->SubscriptionCount(), 0u);
    EXPECT_EQ(Rx::ListenerCount(MessageId::BossUpdate), 0u);
    DestroyNow(view);
    // The listener has left both the view and the bus, so the destruction has nothing to remove
    // and logs no complaint.
    EXPECT_FALSE(log.HasErrorContaining("unsubscribe"));
}

TEST_F(CommonTest, ListenerAlreadyOffTheBusDoesNotKeepTheOthersOn) {
    auto* view = Spawn<NumberView>("Hud");
    auto gone = view->Subscribe(MessageId::BossUpdate, [](const std::any&) {});
    view->Subscribe(MessageId::BossUpdate, [](const std::any&) {});
    Rx::Unsubscribe(gone);  // behind the view's back

    DestroyNow(view);
    // The failure to remove the first listener is logged and the removal goes on, so the second
    // one is gone too.
    EXPECT_EQ(Rx::ListenerCount(MessageId::BossUpdate), 0u);
    EXPECT_TRUE(log.HasErrorContaining("[[Hud | NumberView]] could not unsubscribe: There is no specified listener"));
}

TEST_F(CommonTest, ViewSkippingTheBaseDestroyCallbackLeavesNoListener) {
    auto* view = Spawn<ForgetfulView>("View");
    bool called = false;
    view->Subscribe(MessageId::BossUpdate, [&called](const std::any&) { called = true; });
    // The base OnDestroy does not run for this view, so the clean-up can't depend on it.
    DestroyNow(view);
    Rx::Publish(MessageId::BossUpdate);
    EXPECT_FALSE(called);
    EXPECT_EQ(Rx::ListenerCount(MessageId::BossUpdate), 0u);
}

TEST_F(CommonTest, ModelIsTypedAndAnotherTypeIsRaisedToTheCaller) {
    auto* view = Spawn<NumberView>("View");
    EXPECT_EQ(view->Model(), nullptr);
    view->Populate(std::int32_t{7});
    EXPECT_EQ(view->shown, (std::vector<std::int32_t>{7}));
    view->SetModelObject(std::int32_t{8});
    EXPECT_EQ(view->redraws, 1);  // setting does not redraw
    EXPECT_EQ(*view->Model(), 8);

    // The string is stored before the redraw reads it and throws, so the Model call below meets
    // the same wrong type again.
    EXPECT_THROW(view->Populate(std::string("seven")), ModelTypeError);
    try {
        view->Model();
        ADD_FAILURE() << "a string model read as a number";
    } catch (const ModelTypeError& e) {
        // Only the start is matched, as the rest of the string type's name depends on the standard
        // library.
        EXPECT_THAT(e.what(), ::testing::StartsWith("[[View | NumberView]] expects a model of type int, not basic_string"));
    }
}

TEST_F(CommonTest, PropagateReachesEveryTakerOnTheObject) {
    engine::GameObject* object = engine.CreateObject("Row");
    auto* number = object->AddComponent<NumberView>();
    auto* text = object->AddComponent<TextView>();
    object->AddComponent<PlainComponent>();
    text->Populate(std::string("kept"));

    number->Propagate(std::int32_t{3});
    EXPECT_EQ(number->shown, (std::vector<std::int32_t>{3}));
    // One redraw comes from Populate above and one from Propagate, which does not replace a model
    // of another type.
    EXPECT_EQ(text->redraws, 2);  // redrawn with its own model
    EXPECT_EQ(*text->Model(), "kept");
}

TEST_F(CommonTest, SignatureNamesObjectAndClass) {
    EXPECT_EQ(Spawn<NumberView>("Gold")->GetSignature(), "[[Gold | NumberView]]");
    EXPECT_EQ(Spawn<CommonList<std::int32_t>>("List")->TypeName(), "CommonList<int>");
}

// ---- list --------------------------------------------------------------------------------

engine::GameObject* NumberRow(engine::Engine& e, engine::GameObject* parent) {
    engine::GameObject* row = e.CreateObject("Row", parent);
    row->AddComponent<NumberView>();
    return row;
}

// Rows marked for destruction are still children until the frame ends, so they are skipped. Each
// remaining row must have drawn a value, since back on an empty vector is undefined.
std::vector<std::int32_t> ShownByRows(const engine::GameObject& list) {
    std::vector<std::int32_t> shown;
    for (const auto& child : list.children())
        if (!child->IsDestroying()) shown.push_back(child->GetComponent<NumberView>()->shown.back());
    return shown;
}

TEST_F(CommonTest, ListRendersOneRowPerItemAndReplacesThemOnRepopulate) {
    auto* list = engine.CreateObject("List")->AddComponent<CommonList<std::int32_t>>(NumberRow);
    list->Populate(std::vector<std::int32_t>{1, 2, 3});
    EXPECT_EQ(ShownByRows(list->gameObject()), (std::vector<std::int32_t>{1, 2, 3}));

    list->Populate(std::vector<std::int32_t>{4});
    EXPECT_EQ(list->gameObject().childCount(), 4u);  // old rows go at the end of the frame
    Frames(1);
    EXPECT_EQ(list->gameObject().childCount(), 1u);
    EXPECT_EQ(ShownByRows(list->gameObject()), (std::vector<std::int32_t>{4}));
}

TEST_F(CommonTest, ListWithoutRowTemplateFailsAtCreation) {
    // The list gets no row template, and the failure ends up in the log instead of being thrown at
    // the caller of Instantiate.
    engine.Instantiate([](engine::Engine& e, engine::GameObject* parent) {
        engine::GameObject* object = e.CreateObject("Quests", parent);
        object->AddComponent<CommonList<std::int32_t>>();
        return object;
    });
    EXPECT_TRUE(log.HasErrorContaining("[[Quests | CommonList<int>]]: the child template is missing"));
}

TEST_F(CommonTest, ListRowWithoutItsViewIsAnError) {
    auto* list = engine.CreateObject("List")->AddComponent<CommonList<std::int32_t>>(
        [](engine::Engine& e, engine::GameObject* parent) { return e.CreateObject("Bare", parent); });
    EXPECT_THROW(list->Populate(std::vector<std::int32_t>{1}), std::logic_error);
}

// ---- canvas to world ---------------------------------------------------------------------

TEST_F(CommonTest, CanvasPositionMapsThroughTheMainCamera) {
    engine::GameObject* cameraObject = engine.CreateObject("Main Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetViewportSize(540, 960);
    camera->orthographicSize = 5;
    // A 1080x1920 canvas centred on the origin, drawn at half size.
    const CanvasSpace canvas{-540, -960, 0.5f};

    // The centre is 540 and 960 canvas units from the lower left corner, which at half size is
    // pixel (270, 480), the middle of the viewport.
    const engine::Vec3 centre = Common::CanvasToWorld(canvas, {0, 0, 0});
    EXPECT_NEAR(centre.x, 0, 1e-4);
    EXPECT_NEAR(centre.y, 0, 1e-4);
    const engine::Vec3 corner = Common::CanvasToWorld(canvas, {-540, -960, 0});
    // The view reaches 5 units up and down, and its half width follows the viewport's shape: 5 *
    // 540 / 960 = 2.8125.
    EXPECT_NEAR(corner.x, -5.0f * 540 / 960, 1e-4);
    EXPECT_NEAR(corner.y, -5.0f, 1e-4);

    // Removes the camera without a step, so the very next conversion finds no main camera and
    // throws.
    engine.DestroyImmediate(cameraObject);
    EXPECT_THROW(Common::CanvasToWorld(canvas, {0, 0, 0}), std::logic_error);
}

}  // namespace
}  // namespace nf::test
