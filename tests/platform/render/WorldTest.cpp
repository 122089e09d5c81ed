/*
 * Checks what the world pass draws by building small scenes, stepping the engine and looking at
 * the result. WorldTest connects the fixture's renderer to a RenderSystem and the system to the
 * engine, so that a step renders a frame, which Frame then reads back. With the camera at the
 * origin, world (x, y) lands on pixel (100 + 20x, 100 - 20y), because image rows count downwards;
 * the expected pixels follow from that. Drawing order and batching are checked through the list of
 * drawn objects, recorded draws and renderer statistics instead.
 */
#include "RenderFixture.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldPass.h"

using namespace engine;

namespace {

// Draws a plain quad of one world unit at its object, in the sorted world pass.
class Marker : public Component, public WorldDrawable {
public:
    explicit Marker(int order) : order_(order) {}
    int SortingOrder() const override { return order_; }
    void DrawWorld(const WorldView& view, Renderer& renderer) override {
        DrawOptions o;
        o.tint = Color(0, 1, 0);
        // The rectangle starts at -0.5 so that the quad is centred on the object. There is no
        // texture, so the tint alone gives the colour.
        renderer.DrawQuad(nullptr, {}, view.Map(transform().LocalToWorld(), {-0.5f, -0.5f, 1, 1}), o);
    }

private:
    int order_;
};

// Writes its own order into a shared log each time it is drawn, so the log shows the sequence in
// which passes ran. The log is borrowed and must outlive the pass.
class RecordingPass : public RenderPass {
public:
    RecordingPass(int order, std::vector<int>* log) : order_(order), log_(log) {}
    int Order() const override { return order_; }
    void Draw(Engine&, Renderer&) override { log_->push_back(order_); }

private:
    int order_;
    std::vector<int>* log_;
};

}  // namespace

class WorldTest : public RenderTest {
protected:
    // Starts without a renderer, because the fixture makes one only in SetUp.
    RenderSystem system{nullptr};

    void SetUp() override {
        // Has to come first: it creates the renderer that the next line hands over.
        RenderTest::SetUp();
        system.SetRenderer(renderer.get());
        engine.AddSystem(&system);
    }
    // This class's members are destroyed before the base fixture's engine, so the system is taken
    // out while both still exist.
    void TearDown() override { engine.RemoveSystem(&system); }

    // The default of 20 picture pixels per unit equals the camera's 20 screen pixels per unit, so
    // an unscaled picture is drawn at its own size. The position is local to the parent, if there
    // is one.
    SpriteRenderer* AddSprite(const std::string& name, std::shared_ptr<Image> picture, Vec3 position,
                              GameObject* parent = nullptr, float ppu = 20) {
        auto* object = engine.CreateObject(name, parent);
        object->transform().SetLocalPosition(position);
        auto* sr = object->AddComponent<SpriteRenderer>(Sprite::FromImage(name, std::move(picture), ppu));
        return sr;
    }
    Image Frame() {
        engine.Step(1.0 / 60);
        return renderer->ReadPixels();
    }
};

TEST_F(WorldTest, SpriteLandsWhereTheCameraSaysItShould) {
    auto* camera = MakeCamera();
    auto* sr = AddSprite("Ship", Solid(20, 20, Color(1, 0, 0)), {2, 1, 0});
    Image frame = Frame();
    EXPECT_EQ(camera->ViewportWidth(), kWidth);
    // 1 unit square centred on (2, 1): x 130..150, y (down) 70..90.
    Vec3 centre = camera->WorldToScreenPoint({2, 1, 0});
    EXPECT_FLOAT_EQ(centre.x, 140);
    // Screen points count y from the bottom, so 120 here is image row 200 - 120 = 80.
    EXPECT_FLOAT_EQ(centre.y, 120);  // y up
    EXPECT_TRUE(Near(frame, 140, 80, kRed));
    EXPECT_TRUE(Near(frame, 131, 71, kRed));
    EXPECT_TRUE(Near(frame, 148, 88, kRed));
    // These four probes lie about two pixels outside each edge, and the ones above lie just
    // inside, so a small shift or a wrong size fails.
    EXPECT_TRUE(Near(frame, 128, 80, kBlack));
    EXPECT_TRUE(Near(frame, 152, 80, kBlack));
    EXPECT_TRUE(Near(frame, 140, 68, kBlack));
    EXPECT_TRUE(Near(frame, 140, 92, kBlack));
    Rect bounds = sr->WorldBounds();
    EXPECT_FLOAT_EQ(bounds.x, 1.5f);
    EXPECT_FLOAT_EQ(bounds.width, 1.0f);
}

TEST_F(WorldTest, RotatedSpriteTurnsCounterClockwise) {
    MakeCamera();
    // 1 x 2 units, red on top, blue below; turned 90 degrees the top points left.
    auto* sr = AddSprite("Ship", TwoTone(20, 40, Color(1, 0, 0), Color(0, 0, 1)), {0, 0, 0});
    sr->transform().SetLocalRotation(90);
    Image frame = Frame();
    // The turned sprite covers x 80..120 and y 90..110, with red in the left half.
    EXPECT_TRUE(Near(frame, 85, 100, kRed));
    EXPECT_TRUE(Near(frame, 115, 100, kBlue));
    EXPECT_TRUE(Near(frame, 100, 85, kBlack));   // unrotated it would cover this
    EXPECT_TRUE(Near(frame, 100, 115, kBlack));
}

TEST_F(WorldTest, ParentsMoveScaleAndTurnTheirChildren) {
    MakeCamera();
    auto* parent = engine.CreateObject("Fleet");
    // The child's position is scaled first, then turned, then moved: (1, 0) becomes (2, 0), then
    // (0, 2), then (1, 2). Another order would put the ship elsewhere.
    parent->transform().SetLocalPosition({1, 0, 0});
    parent->transform().SetLocalScale({2, 2, 1});
    parent->transform().SetLocalRotation(90);
    // Local (1, 0) under the parent: world (1, 2); 1 unit becomes 2.
    AddSprite("Ship", Solid(20, 20, Color(0, 0, 1)), {1, 0, 0}, parent);
    Image frame = Frame();
    // World x 0..2, y 1..3 -> pixels x 100..140, y (down) 40..80.
    EXPECT_TRUE(Near(frame, 120, 60, kBlue));
    EXPECT_TRUE(Near(frame, 102, 42, kBlue));
    EXPECT_TRUE(Near(frame, 138, 78, kBlue));
    EXPECT_TRUE(Near(frame, 97, 60, kBlack));
    EXPECT_TRUE(Near(frame, 143, 60, kBlack));
    EXPECT_TRUE(Near(frame, 120, 83, kBlack));
}

TEST_F(WorldTest, CameraPositionScrollsTheWorld) {
    auto* camera = MakeCamera();
    // The camera and the ship share x = -3, so the ship lands in the middle; with the camera left
    // at the origin it would be at pixel x 40.
    camera->transform().SetLocalPosition({-3, 0, -10});
    AddSprite("Ship", Solid(20, 20, Color(1, 0, 0)), {-3, 0, 0});
    Image frame = Frame();
    EXPECT_TRUE(Near(frame, 100, 100, kRed));
}

TEST_F(WorldTest, FlipsMirrorThePicture) {
    MakeCamera();
    auto* flipped = AddSprite("A", LeftRight(20, 20, Color(1, 0, 0), Color(0, 0, 1)), {-2, 0, 0});
    flipped->flipX = true;
    auto* upside = AddSprite("B", TwoTone(20, 20, Color(1, 0, 0), Color(0, 0, 1)), {2, 0, 0});
    upside->flipY = true;
    Image frame = Frame();
    EXPECT_TRUE(Near(frame, 55, 100, kBlue));  // x 50..70: the right half now on the left
    EXPECT_TRUE(Near(frame, 65, 100, kRed));
    EXPECT_TRUE(Near(frame, 140, 95, kBlue));  // y 90..110: blue now on top
    EXPECT_TRUE(Near(frame, 140, 105, kRed));
}

TEST_F(WorldTest, SizeOverridesTheSpriteSizeAndColourTints) {
    MakeCamera();
    auto* sr = AddSprite("Ship", Solid(20, 20, Color::White()), {0, 0, 0});
    // The size is in world units: 4 x 1 covers x 60..140 and y 90..110, where the picture's own
    // size would cover only x 90..110. The white picture takes on the tint unchanged.
    sr->size = Vec2{4, 1};
    sr->color = Color(0, 0, 1);
    Image frame = Frame();
    EXPECT_TRUE(Near(frame, 62, 100, kBlue));
    EXPECT_TRUE(Near(frame, 138, 100, kBlue));
    EXPECT_TRUE(Near(frame, 100, 88, kBlack));
}

TEST_F(WorldTest, HigherSortingOrderDrawsOnTop) {
    MakeCamera();
    auto* top = AddSprite("Top", Solid(20, 20, Color(1, 0, 0)), {0, 0, 0});
    // Created first, this sprite would end up under the other if hierarchy order alone decided.
    // Blue covers x 80..120 and red only 90..110, so pixel 85 shows that the lower sprite was
    // drawn too.
    top->sortingOrder = 5;
    AddSprite("Bottom", Solid(40, 40, Color(0, 0, 1)), {0, 0, 0});  // later in the hierarchy
    Image frame = Frame();
    EXPECT_TRUE(Near(frame, 100, 100, kRed));
    EXPECT_TRUE(Near(frame, 85, 100, kBlue));
}

TEST_F(WorldTest, EqualOrdersKeepHierarchyOrder) {
    MakeCamera();
    // All the sprites sit on the same spot, so the order is read from recorded draws rather than
    // from pixels.
    NullRenderer null(kWidth, kHeight);
    null.SetRecording(true);
    system.SetRenderer(&null);
    auto* a = AddSprite("A", Solid(2, 2, Color(1, 0, 0)), {});
    auto* b = AddSprite("B", Solid(2, 2, Color(0, 1, 0)), {});
    auto* bChild = AddSprite("B.child", Solid(2, 2, Color(0, 0, 1)), {}, &b->gameObject());
    auto* c = AddSprite("C", Solid(2, 2, Color(1, 1, 0)), {});
    a->sortingOrder = 1;
    c->sortingOrder = -1;
    // Shares order 1 with A but hangs on B, which comes later in the hierarchy, so it must follow
    // A. This also shows that sprites and other drawables are sorted together.
    auto* marker = b->gameObject().AddComponent<Marker>(1);
    engine.Step(1.0 / 60);
    const auto& drawn = system.World().LastDrawn();
    // Order -1 first, then the two left at the default with the parent before its child, then the
    // two of order 1.
    std::vector<WorldDrawable*> want{c, b, bChild, a, marker};
    EXPECT_EQ(drawn, want);
    ASSERT_EQ(null.Draws().size(), 5u);
    EXPECT_EQ(null.Draws()[0].options.tint, c->color);
    EXPECT_EQ(null.Draws()[4].options.tint, Color(0, 1, 0));  // the marker
}

TEST_F(WorldTest, OnlyActiveEnabledVisibleSpritesDraw) {
    MakeCamera();
    auto* shown = AddSprite("Shown", Solid(2, 2, Color::White()), {});
    auto* inactive = AddSprite("Inactive", Solid(2, 2, Color::White()), {});
    inactive->gameObject().SetActive(false);
    auto* parentOff = engine.CreateObject("Off");
    AddSprite("UnderInactive", Solid(2, 2, Color::White()), {}, parentOff);
    parentOff->SetActive(false);
    AddSprite("Disabled", Solid(2, 2, Color::White()), {})->SetEnabled(false);
    AddSprite("Hidden", Solid(2, 2, Color::White()), {})->visible = false;
    AddSprite("NoSprite", Solid(2, 2, Color::White()), {})->sprite.reset();
    auto* ui = engine.CreateUIObject("Canvas");
    AddSprite("InUi", Solid(2, 2, Color::White()), {}, ui);
    auto* destroyed = AddSprite("Destroyed", Solid(2, 2, Color::White()), {});
    engine.Destroy(&destroyed->gameObject());
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);
    // One quad after two steps: the count covers the last frame, not the sum.
    EXPECT_EQ(renderer->Stats().quads, 1u);
    auto drawn = system.World().LastDrawn();
    // The three are Shown, Hidden and NoSprite. Inactive, disabled and destroyed objects, and the
    // one under a UI object, are not in the list at all.
    ASSERT_EQ(drawn.size(), 3u);  // visible=false and no sprite still take part, drawing nothing
    EXPECT_EQ(drawn[0], shown);
}

TEST_F(WorldTest, NoCameraNoWorldButTheFrameStillRuns) {
    AddSprite("Ship", Solid(20, 20, Color(1, 0, 0)), {});
    Image frame = Frame();
    EXPECT_EQ(renderer->Stats().quads, 0u);
    // The frame is still begun and counted, and it comes out black.
    EXPECT_EQ(renderer->Stats().frames, 1u);
    EXPECT_TRUE(Near(frame, 100, 100, kBlack));
}

TEST_F(WorldTest, RenderSystemClearsWithTheCameraBackgroundAndRunsPassesInOrder) {
    MakeCamera(Color::Bytes(0, 40, 80));
    std::vector<int> log;
    // Two passes share an order on purpose, and the lowest order is added last, so running in the
    // order of adding would give a different log.
    RecordingPass ui(RenderPass::kUiOrder, &log), early(-5, &log), late(RenderPass::kUiOrder, &log);
    system.AddPass(&ui);
    system.AddPass(&late);
    system.AddPass(&early);
    // If this second add counted, -5 would appear twice in the log.
    system.AddPass(&early);  // once only
    Image frame = Frame();
    EXPECT_EQ(log, (std::vector<int>{-5, RenderPass::kUiOrder, RenderPass::kUiOrder}));
    // No sprite is in the scene, so this pixel is the bare clear colour and has to match exactly.
    EXPECT_TRUE(Near(frame, 3, 3, {0, 40, 80, 255}, 0));
    system.RemovePass(&late);
    log.clear();
    engine.Step(1.0 / 60);
    EXPECT_EQ(log, (std::vector<int>{-5, RenderPass::kUiOrder}));
    EXPECT_EQ(system.FramesRendered(), 2u);
    EXPECT_EQ(system.Passes().size(), 3u);  // world, ui, early
}

TEST_F(WorldTest, SpritesBatchIntoOneDrawCall) {
    MakeCamera();
    // One sprite is shared by all 50 objects, which is what lets them use a single texture and a
    // single batch.
    auto sprite = Sprite::FromImage("Dot", Solid(4, 4, Color::White()), 20);
    for (int i = 0; i < 50; ++i) {
        auto* object = engine.CreateObject("Dot");
        // Lays out 10 columns by 5 rows, x from -5 to 4 and y from -2 to 2; i = 37 goes to (2, 1).
        // A dot is 4 / 20 = 0.2 units wide, so none overlap.
        object->transform().SetLocalPosition({static_cast<float>(i % 10) - 5, static_cast<float>(i / 10) - 2, 0});
        object->AddComponent<SpriteRenderer>(sprite);
    }
    engine.Step(1.0 / 60);
    EXPECT_EQ(renderer->Stats().quads, 50u);
    EXPECT_EQ(renderer->Stats().batches, 1u);
    EXPECT_EQ(renderer->Stats().textures, 1u);  // uploaded once for the renderer
}
