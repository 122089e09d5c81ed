// Pointer input on world colliders, keys, window event translation and the rigid body.
#include <SDL.h>

#include "UiFixture.h"
#include "platform/input/BackActions.h"
#include "platform/input/Colliders.h"
#include "platform/input/Rigidbody2D.h"

using namespace engine;

namespace {

// Camera at the origin, orthographic size 5 on 540x960: 96 pixels per unit, screen centre (270, 480).
class WorldInputTest : public UiTest {
protected:
    // Adds the camera that ties screen points to world points; the tests that aim at colliders
    // depend on it.
    void SetUp() override {
        UiTest::SetUp();
        MakeCamera(5);
    }
    // Screen position, y up, of a world point: {1, -2} gives (366, 288). The constants hold only
    // for the 540x960 viewport and the camera made in SetUp.
    static Vec2 ScreenOf(Vec2 world) { return {270 + world.x * 96, 480 + world.y * 96}; }

    // A world object with a circle collider and no graphic, so a pointer can reach it only through
    // collider picking.
    GameObject* MakeShip(const std::string& name, Vec3 position, float radius = 0.5f) {
        GameObject* ship = engine.CreateObject(name);
        ship->transform().SetLocalPosition(position);
        ship->AddComponent<CircleCollider2D>()->radius = radius;
        return ship;
    }
};

TEST_F(WorldInputTest, DragOnColliderReportsWorldPositions) {
    GameObject* ship = MakeShip("Ship", {1, -2, 0});
    auto* log = ship->AddComponent<PointerLog>();
    Frames();
    Drag(ScreenOf({1, -2}), ScreenOf({2, 0}), 2);
    // log->data runs parallel to this list, so data[0] is the press and data[2] and data[3] are
    // the two drag steps.
    ASSERT_EQ(log->events, (std::vector<std::string>{"Down", "Begin", "Drag", "Drag", "Up", "End"}));
    const PointerEventData& down = log->data[0];
    EXPECT_FALSE(down.overUi);
    ASSERT_TRUE(down.hasWorldPosition);
    EXPECT_NEAR(down.worldPosition.x, 1, 1e-4);
    EXPECT_NEAR(down.worldPosition.y, -2, 1e-4);
    EXPECT_EQ(down.pressTarget.get(), ship);
    const PointerEventData& lastDrag = log->data[3];
    EXPECT_NEAR(lastDrag.worldPosition.x, 2, 1e-4);
    EXPECT_NEAR(lastDrag.worldPosition.y, 0, 1e-4);
    // The first of two steps from x = 1 to x = 2.
    EXPECT_NEAR(log->data[2].worldPosition.x, 1.5, 1e-4);  // halfway
}

TEST_F(WorldInputTest, DragThresholdScalesWithViewport) {
    GameObject* ship = MakeShip("Ship", {0, 0, 0});
    auto* log = ship->AddComponent<PointerLog>();
    input.SetViewportSize(1080, 1920);
    EXPECT_FLOAT_EQ(input.DragThreshold(), 16.0f);
    Frames();
    input.InjectPointerDown(0, ScreenOf({0, 0}));
    // 12 pixels stay under the threshold of 16, so the press still counts as a click and no drag
    // begins.
    input.InjectPointerMove(0, ScreenOf({0, 0}) + Vec2{12, 0});  // a drag at 540, not at 1080
    input.InjectPointerUp(0, ScreenOf({0, 0}) + Vec2{12, 0});
    Frames();
    EXPECT_EQ(log->events, (std::vector<std::string>{"Down", "Up", "Click"}));
}

TEST_F(WorldInputTest, TopmostColliderByZThenHierarchy) {
    GameObject* first = MakeShip("First", {0, 0, 0});
    GameObject* second = MakeShip("Second", {0.2f, 0, 0});
    // The circles are centred 0.2 apart with a radius of 0.5, so the point at 0.1 lies in both and
    // the tie rule decides.
    EXPECT_EQ(&PickCollider(engine, {0.1f, 0})->gameObject(), second);  // later in hierarchy
    first->transform().SetLocalPosition({first->transform().localPosition().x, first->transform().localPosition().y, 1});
    EXPECT_EQ(&PickCollider(engine, {0.1f, 0})->gameObject(), first);  // nearer the camera
    // Disabling the collider alone takes the object out of picking while it stays active; below,
    // switching off the whole object does the same.
    first->GetComponent<Collider2D>()->SetEnabled(false);
    EXPECT_EQ(&PickCollider(engine, {0.1f, 0})->gameObject(), second);
    second->SetActive(false);
    EXPECT_EQ(PickCollider(engine, {0.1f, 0}), nullptr);
}

// Picking reads the enrolled colliders, so it follows every change of order and state at once.
TEST_F(WorldInputTest, PickFollowsOrderAndChanges) {
    GameObject* first = MakeShip("First", {0, 0, 0});
    GameObject* second = MakeShip("Second", {0.2f, 0, 0});
    const Vec2 both{0.1f, 0};
    first->SetAsLastSibling();  // now later in the walk: wins the tie
    EXPECT_EQ(&PickCollider(engine, both)->gameObject(), first);
    // On one object, its first collider that holds the point.
    auto* wide = second->AddComponent<CircleCollider2D>();
    wide->radius = 2;
    second->SetAsLastSibling();
    // Both of second's colliders hold this point. The one added first is returned, though the
    // other is larger.
    EXPECT_EQ(PickCollider(engine, both), second->GetComponent<CircleCollider2D>());
    // 1.3 from second's centre: beyond its first radius of 0.5 but within 2, so the wide one
    // answers.
    EXPECT_EQ(PickCollider(engine, {1.5f, 0}), wide);
    // A child of the first, nearer the camera, beats both.
    GameObject* turret = MakeShip("Turret", {0, 0, 0}, 0.2f);
    // The turret sits at its parent's place and shares its depth. A child comes after its parent
    // in the walk, so it wins that tie, and the depth given to the parent beats second.
    turret->SetParent(first);
    first->transform().SetLocalPosition({0, 0, 0.5f});
    EXPECT_EQ(&PickCollider(engine, both)->gameObject(), turret);
    // Takes the turret out as well, since it is inactive along with its parent.
    first->SetActive(false);
    EXPECT_EQ(&PickCollider(engine, both)->gameObject(), second);
    // Nothing under a UI object is picked.
    GameObject* ui = engine.CreateUIObject("Panel");
    second->SetParent(ui);
    EXPECT_EQ(PickCollider(engine, both), nullptr);
    // Back out of the UI, so that the final null can only come from the destruction.
    second->SetParent(nullptr);
    engine.Destroy(second);
    Frames();
    EXPECT_EQ(PickCollider(engine, both), nullptr);
}

struct ShapeCase {
    const char* name;
    Vec2 point;
    bool inside;
};

TEST_F(WorldInputTest, ShapesRespectOffsetAndWorldTransform) {
    GameObject* parent = engine.CreateObject("Parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 1});
    GameObject* body = engine.CreateObject("Body", parent);
    body->transform().SetLocalRotation(90);  // local +x points to world +y
    auto* box = body->AddComponent<BoxCollider2D>();
    // The parent's scale applies on top of the body's rotation, so the size and the offset are
    // both doubled and turned.
    box->size = {2, 1};  // world: 2 wide along y (times 2 = 4), 1 along x (times 2 = 2)
    box->offset = {1, 0};  // world: 2 units up
    // Box in world: x in [9, 11], y in [0, 4].
    const ShapeCase boxCases[] = {
        {"centre", {10, 2}, true}, {"top edge", {10, 3.9f}, true}, {"above", {10, 4.2f}, false},
        {"right of", {11.2f, 2}, false}, {"below", {10, -0.2f}, false},
    };
    for (const ShapeCase& c : boxCases) EXPECT_EQ(box->OverlapPoint(c.point), c.inside) << "box " << c.name;

    GameObject* tri = engine.CreateObject("Triangle");
    auto* polygon = tri->AddComponent<PolygonCollider2D>();
    // The sloping side is x + y = 4. The point (2.5, 2.5) adds up to 5 and is outside, though a
    // test against the bounding box would accept it.
    polygon->points = {{0, 0}, {4, 0}, {0, 4}};
    const ShapeCase polygonCases[] = {
        {"inside", {1, 1}, true}, {"past hypotenuse", {2.5f, 2.5f}, false}, {"left", {-0.5f, 1}, false},
    };
    for (const ShapeCase& c : polygonCases) EXPECT_EQ(polygon->OverlapPoint(c.point), c.inside) << "polygon " << c.name;
    polygon->points.resize(2);
    EXPECT_FALSE(polygon->OverlapPoint({0.1f, 0.1f})) << "two points enclose nothing";

    GameObject* round = engine.CreateObject("Round");
    round->transform().SetLocalScale({2, 1, 1});
    auto* circle = round->AddComponent<CircleCollider2D>();
    circle->radius = 1;
    // The scale of 2 stretches the circle into an ellipse reaching 2 along x and still 1 along y,
    // so 1.9 is inside and 1.1 is not.
    EXPECT_TRUE(circle->OverlapPoint({1.9f, 0}));   // stretched along x
    EXPECT_FALSE(circle->OverlapPoint({0, 1.1f}));
}

TEST_F(WorldInputTest, UiInFrontBlocksWorld) {
    auto* log = MakeShip("Ship", {0, 0, 0})->AddComponent<PointerLog>();
    GameObject* canvas = MakeCanvas();
    ui::Image* panel = MakeImage("Panel", canvas, {0, 0}, {1080, 1920});
    Frames();
    // The panel fills the screen and has no handler of its own; the press still stops at it and
    // does not fall through to the ship.
    Tap(ScreenOf({0, 0}));
    EXPECT_TRUE(log->events.empty());
    // The panel is still drawn, but no longer catches the pointer.
    panel->raycastTarget = false;
    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(log->events, (std::vector<std::string>{"Down", "Up", "Click"}));
}

TEST_F(WorldInputTest, DestroyedDragTargetEndsQuietly) {
    GameObject* ship = MakeShip("Ship", {0, 0, 0});
    ship->AddComponent<PointerLog>();
    Frames();
    input.InjectPointerDown(0, ScreenOf({0, 0}));
    input.InjectPointerMove(0, ScreenOf({1, 0}));
    // The move of 96 pixels is far past the threshold, so the ship is being dragged when it is
    // destroyed.
    Frames();
    engine.Destroy(ship);
    Frames();
    input.InjectPointerMove(0, ScreenOf({2, 0}));
    input.InjectPointerUp(0, ScreenOf({2, 0}));
    Frames();
    // The rest of the gesture has to be handled without its target, and the release must still
    // free the pointer.
    EXPECT_FALSE(input.IsPointerDown(0));
}

TEST_F(WorldInputTest, BackRunsNewestLiveActionAndSkipsDeadOwners) {
    // The list is static and outlives each test, so it is emptied before and after use.
    BackActions::Clear();
    GameObject* a = engine.CreateObject("A");
    GameObject* b = engine.CreateObject("B");
    std::vector<std::string> ran;
    BackActions::Push(a->AddComponent<PointerLog>(), [&] { ran.push_back("a"); });
    BackActions::Id idB = BackActions::Push(b->AddComponent<PointerLog>(), [&] { ran.push_back("b"); });
    // An action without an owner is refused with id 0.
    EXPECT_EQ(BackActions::Push(nullptr, [] {}), 0);
    input.InjectKey(Key::Escape);
    Frames();
    // With its owner gone, b's action is passed over and the next older one runs.
    engine.Destroy(b);
    Frames();
    input.InjectKey(Key::Back);
    Frames();
    // Popping the id of an entry whose owner is dead must leave the other entry alone.
    BackActions::Pop(idB);
    EXPECT_EQ(ran, (std::vector<std::string>{"b", "a"}));
    // Running an action does not remove it: a's has run and is still there.
    EXPECT_EQ(BackActions::Count(), 1u);
    BackActions::Clear();
    EXPECT_FALSE(BackActions::HandleBack());
}

TEST_F(WorldInputTest, F11AsksForFullScreen) {
    int toggles = 0;
    input.InjectKey(Key::F11);
    Frames();  // no callback yet: nothing happens
    input.SetFullscreenToggle([&] { ++toggles; });
    input.InjectKey(Key::F11);
    input.InjectKey(Key::Other);
    Frames();
    // The press made before the callback was set is not replayed later, and other keys do not
    // toggle.
    EXPECT_EQ(toggles, 1);
}

TEST(ViewportMappingTest, MapsLetterboxedHighDpiWindowToScreen) {
    // Window 400x400 points at 2x: output 800x800, viewport 450x800 centred (175 px bars).
    ViewportMapping m{{175, 0, 450, 800}, {450, 800}, 2.0f, {400, 400}};
    // 87.5 points are 175 pixels, which is the left edge of the viewport, so x is 0. Window y runs
    // down and screen y up, so the top becomes 800.
    EXPECT_EQ(m.WindowToScreen({87.5f, 0}), (Vec2{0, 800}));      // top-left of the viewport
    EXPECT_EQ(m.WindowToScreen({312.5f, 400}), (Vec2{450, 0}));   // bottom-right
    // The fractions are of the whole window, bars included: 0.5 is pixel 400, and 400 - 175 = 225.
    EXPECT_EQ(m.NormalizedToScreen({0.5f, 0.5f}), (Vec2{225, 400}));
}

TEST_F(WorldInputTest, SdlEventsBecomePointerEventsOnce) {
    auto* log = MakeShip("Ship", {0, 0, 0})->AddComponent<PointerLog>();
    Frames();
    ViewportMapping m{{0, 0, 540, 960}, {540, 960}, 1.0f, {540, 960}};
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 270;
    down.button.y = 480;
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    SDL_Event touchCopy = down;
    // SDL also reports a touch as mouse events marked with this id. Handling them beside the
    // finger events would count one touch twice.
    touchCopy.button.which = SDL_TOUCH_MOUSEID;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // True means the event was taken as input, even when it is dropped; quit gives false and is
    // left to the caller. Only one press and one release may reach the ship.
    EXPECT_TRUE(input.TranslateSdlEvent(touchCopy, m));
    EXPECT_TRUE(input.TranslateSdlEvent(down, m));
    EXPECT_TRUE(input.TranslateSdlEvent(up, m));
    EXPECT_FALSE(input.TranslateSdlEvent(quit, m));
    Frames();
    EXPECT_EQ(log->events, (std::vector<std::string>{"Down", "Up", "Click"}));

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // Finger ids are arbitrary numbers from SDL. The first finger down becomes pointer 0 whatever
    // its id, and the release finds that pointer by the same id.
    finger.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions from 0 to 1, not as pixels.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.5f;
    input.TranslateSdlEvent(finger, m);
    Frames();
    EXPECT_TRUE(input.IsPointerDown(0));
    EXPECT_EQ(log->data.back().pointerId, 0);
    finger.type = SDL_FINGERUP;
    input.TranslateSdlEvent(finger, m);
    Frames();
    EXPECT_FALSE(input.IsPointerDown(0));
}

// Records the wheel turns that reach one object.
class ScrollLog : public Component, public IScrollHandler {
public:
    std::vector<PointerEventData> turns;
    // Keeps a copy of the event, which is passed by reference, so that it can be read after the
    // frame.
    void OnScroll(PointerEventData& e) override { turns.push_back(e); }
};

TEST_F(WorldInputTest, SdlWheelTurnsReachTheObjectUnderTheMouse) {
    auto* log = MakeShip("Ship", {0, 0, 0})->AddComponent<ScrollLog>();
    Frames();
    ViewportMapping m{{0, 0, 540, 960}, {540, 960}, 1.0f, {540, 960}};
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.mouseX = 270;
    wheel.wheel.mouseY = 480;
    wheel.wheel.preciseY = 1.5f;
    EXPECT_TRUE(input.TranslateSdlEvent(wheel, m));
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling: the same turn of the fingers
    EXPECT_TRUE(input.TranslateSdlEvent(wheel, m));
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    // 250 pixels from the ship's centre, while its collider reaches 48. The event is still taken,
    // but no object receives it.
    wheel.wheel.mouseX = 20;  // beside the ship
    EXPECT_TRUE(input.TranslateSdlEvent(wheel, m));
    Frames();
    ASSERT_EQ(log->turns.size(), 2u);
    EXPECT_EQ(log->turns[0].scrollDelta, (Vec2{0, 1.5f}));
    EXPECT_EQ(log->turns[0].position, (Vec2{270, 480}));
    // A flipped direction reverses the sign of the turn.
    EXPECT_EQ(log->turns[1].scrollDelta, (Vec2{0, -1.5f}));
    EXPECT_FALSE(input.IsPointerDown(InputSystem::kMousePointer));
}

TEST_F(WorldInputTest, RigidbodyIntegratesEachPhysicsStep) {
    GameObject* rock = engine.CreateObject("Rock");
    auto* body = rock->AddComponent<Rigidbody2D>();
    body->velocity = {2, 0};
    body->angularVelocity = 90;
    // A step of no time lets the components start without moving anything, so the next step is
    // integrated in full.
    engine.Step(0);    // Start
    engine.Step(0.1);  // five physics steps of 0.02 s
    // 2 units a second over 0.1 s is 0.2, and 90 degrees a second over the same time is 9.
    EXPECT_NEAR(rock->transform().position().x, 0.2, 1e-4);
    EXPECT_NEAR(rock->transform().rotation(), 9, 1e-3);
    body->linearDrag = 10;
    body->velocity = {1, 0};
    engine.Step(0.02);
    // Drag divides the velocity by 1 + drag * step, here 1 + 10 * 0.02 = 1.2. Unlike subtracting a
    // share, this cannot reverse the motion when the drag is large.
    EXPECT_NEAR(body->velocity.x, 1 / 1.2, 1e-4);
}

}  // namespace
