// The scrolling space background and the spinner.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/GameAssets.h"
#include "framework/Parallax.h"
#include "framework/RotatorZ.h"
#include "framework/Rx.h"
#include "platform/assets/Assets.h"
#include "platform/render/SpriteRenderer.h"

namespace nf::test {
namespace {

// Steps a Parallax background and a RotatorZ spinner by hand and checks the pictures, positions
// and angles they end up with. The fixture feeds Parallax a catalogue of small pictures, a play
// source that returns the fixture's own state, and world numbers published on Rx, which a planet
// source turns into a sky box. Several tests write speed and y straight into the component, step
// once and read the result back. The names below stand in the order of the component's face list.
const char* const kSides[] = {"top", "front", "bottom", "back"};

class ParallaxTest : public FrameworkTest {
protected:
    // Parallax keeps its sources in statics, so they are reset before anything is built. All
    // twenty pictures, four sides for each of five sky boxes, are in the catalogue before the
    // component is created.
    ParallaxTest() {
        Parallax::ResetForTests();
        for (int index = 1; index <= 5; ++index)
            for (const char* side : kSides) catalogue.RegisterImage("Skybox\\" + std::string(side) + std::to_string(index), Picture());
        GameAssets::UseCatalogue(&catalogue);

        engine::GameObject* object = engine.CreateObject("Background");
        parallax = object->AddComponent<Parallax>();
        for (std::size_t k = 0; k < 4; ++k)
            parallax->constantList[k] = engine.CreateObject(kSides[k], object)->AddComponent<engine::SpriteRenderer>();
        for (const char* name : {"SliceA", "SliceB", "SliceC"}) {
            engine::GameObject* slice = engine.CreateObject(name, object);
            slices.push_back(slice);
            parallax->list.emplace_back(slice);
        }
        Parallax::SetPlaySource([this] { return play; });
    }
    // The play source captures this fixture, so the statics are reset here, before play is
    // destroyed.
    ~ParallaxTest() override { Parallax::ResetForTests(); }

    static std::shared_ptr<const engine::Image> Picture() { return std::make_shared<engine::Image>(2, 2); }

    // The texture paths the four faces show.
    std::vector<std::string> Faces() const {
        std::vector<std::string> out;
        for (const auto& face : parallax->constantList) out.push_back(face->sprite ? face->sprite->Name() : "none");
        return out;
    }
    static std::vector<std::string> Skybox(int index) {
        std::vector<std::string> out;
        for (const char* side : kSides) out.push_back("Skybox\\" + std::string(side) + std::to_string(index));
        return out;
    }
    std::vector<std::string> Order() const {
        std::vector<std::string> out;
        for (const auto& slice : parallax->list) out.push_back(slice->name());
        return out;
    }

    engine::Assets catalogue;
    ParallaxPlay play;
    Parallax* parallax = nullptr;
    std::vector<engine::GameObject*> slices;
};

TEST_F(ParallaxTest, StartsOnTheSecondSkyBoxWithTheFacesPictures) {
    Frames(1);
    EXPECT_EQ(Faces(), Skybox(2));
    EXPECT_EQ(&parallax->constantList[1]->sprite->Picture(), GameAssets::LoadTexture("Skybox\\front2").get());
}

// The planet is the one of the world the message carries, five worlds to a planet here.
TEST_F(ParallaxTest, AWorldChangeShowsThePlanetsSkyBoxRoundAfterFive) {
    Parallax::SetPlanetSource([](std::int32_t world) { return (world - 1) / 5 + 1; });
    Frames(1);
    // World 11 gives planet 3 and so sky box 3. World 26 gives planet 6, which wraps to 1, and
    // world 60 gives planet 12, which wraps to 2.
    const std::vector<std::pair<std::int32_t, int>> cases = {{1, 1}, {11, 3}, {25, 5}, {26, 1}, {60, 2}};
    for (const auto& [world, skybox] : cases) {
        SCOPED_TRACE(world);
        Rx::Publish(MessageId::WorldChanged, world);
        EXPECT_EQ(Faces(), Skybox(skybox));
    }
}

// The sky renderer draws the four faces as one picture: the faces in their sorting order at
// their alpha, composed once per sky box.
TEST_F(ParallaxTest, TheSkyShowsTheFacesComposedOncePerSkyBox) {
    // Front has the lowest order and is drawn first, then top at half alpha over it. Bottom and
    // back are fully transparent green, so any green in the result would mean their alpha was
    // ignored.
    const int orders[] = {-29, -30, -28, -27};          // top, front, bottom, back
    const float alphas[] = {0.5f, 1, 0, 0};
    const engine::Color colours[] = {engine::Color(1, 0, 0), engine::Color(0, 0, 1), engine::Color(0, 1, 0), engine::Color(0, 1, 0)};
    for (std::size_t k = 0; k < 4; ++k) {
        auto picture = std::make_shared<engine::Image>(2, 2);
        picture->Fill(colours[k]);
        catalogue.RegisterImage("Skybox\\" + std::string(kSides[k]) + "3", picture);
        parallax->constantList[k]->sortingOrder = orders[k];
        parallax->constantList[k]->color.a = alphas[k];
    }
    auto* sky = engine.CreateObject("Sky", &parallax->gameObject())->AddComponent<engine::SpriteRenderer>();
    parallax->sky = sky;
    Parallax::SetPlanetSource([](std::int32_t world) { return world; });
    Frames(1);
    ASSERT_NE(sky->sprite, nullptr);
    EXPECT_FALSE(sky->sprite->IsDecoded());  // nothing drew it yet
    Rx::Publish(MessageId::WorldChanged, std::int32_t{3});
    ASSERT_NE(sky->sprite, nullptr);
    // Holding the pointer keeps this sprite alive, so a new sprite can't take its address and
    // upset the comparisons below.
    const std::shared_ptr<engine::Sprite> third = sky->sprite;
    const std::uint8_t* p = third->Picture().Pixel(1, 1);  // red at half over blue
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{128, 0, 128, 255}));
    Rx::Publish(MessageId::WorldChanged, std::int32_t{1});
    EXPECT_NE(sky->sprite, third);
    Rx::Publish(MessageId::WorldChanged, std::int32_t{3});
    EXPECT_EQ(sky->sprite, third);
    EXPECT_EQ(Faces(), Skybox(3));
}

TEST_F(ParallaxTest, WithoutThePlanetAWorldChangeKeepsTheSkyBox) {
    Frames(1);
    Rx::Publish(MessageId::WorldChanged, std::int32_t{7});
    EXPECT_EQ(Faces(), Skybox(2));
}

TEST_F(ParallaxTest, TheSpeedEasesTowardsThePhaseOfPlay) {
    struct Case {
        const char* phase;
        bool warping, bossMode;
        float target;
    };
    const std::vector<Case> cases = {
        {"cruise", false, false, 2}, {"boss", false, true, 5}, {"warp", true, false, 20}, {"warp in boss", true, true, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        play = {c.warping, c.bossMode, false};
        parallax->speed = 1;
        engine.Step(0.25);
        // The speed covers a quarter of the way to its target in a quarter second: from 1 it
        // reaches 1.25 towards 2, 2 towards 5 and 5.75 towards 20. Warping decides the target even
        // in boss mode.
        EXPECT_FLOAT_EQ(parallax->speed, 1 + (c.target - 1) * 0.25f);
    }
}

TEST_F(ParallaxTest, ScrollingPastThePeriodWrapsAndMovesTheBottomSliceUp) {
    engine.Step(0.05);  // start
    // The speed already stands at its cruise target of 2, so a tenth of a second takes y from 9.9
    // to 10.1. Passing the period sets y to 0, without carrying over the extra 0.1, and the first
    // slice goes to the end of the list.
    parallax->y = 9.9f;
    parallax->speed = 2;

    engine.Step(0.1);

    EXPECT_EQ(parallax->y, 0);
    EXPECT_EQ(Order(), (std::vector<std::string>{"SliceB", "SliceC", "SliceA"}));
    for (std::size_t i = 0; i < parallax->list.size(); ++i)
        EXPECT_EQ(parallax->list[i]->transform().localPosition(), (engine::Vec3{0, 10.0f * i, 50}));
}

TEST_F(ParallaxTest, SlicesFollowTheScrollOffset) {
    engine.Step(0.05);
    parallax->y = 1;
    parallax->speed = 2;

    engine.Step(0.25);

    // y grows by 2 * 0.25 to 1.5, and slice i stands at 10 * i - y, which gives -1.5 for the first
    // and 18.5 for the third.
    EXPECT_FLOAT_EQ(parallax->y, 1.5f);
    EXPECT_EQ(Order(), (std::vector<std::string>{"SliceA", "SliceB", "SliceC"}));
    EXPECT_FLOAT_EQ(slices[0]->transform().localPosition().y, -1.5f);
    EXPECT_FLOAT_EQ(slices[2]->transform().localPosition().y, 18.5f);
}

TEST_F(ParallaxTest, PausedPlayEasesTheSpeedButHoldsTheSlices) {
    engine.Step(0.05);
    parallax->y = 3;
    const engine::Vec3 before = slices[1]->transform().localPosition();
    play.paused = true;
    play.bossMode = true;
    // Read after the starting step, so the expected value follows from whatever speed that step
    // left. The pause freezes y and the slices only.
    const float speed = parallax->speed;

    engine.Step(0.25);

    EXPECT_EQ(parallax->y, 3);
    EXPECT_EQ(slices[1]->transform().localPosition(), before);
    EXPECT_FLOAT_EQ(parallax->speed, speed + (5 - speed) * 0.25f);
}

TEST_F(ParallaxTest, ItsWorldSubscriptionEndsWithIt) {
    Frames(1);
    EXPECT_EQ(Rx::ListenerCount(MessageId::WorldChanged), 1u);
    engine.Destroy(&parallax->gameObject());
    Frames(1);
    EXPECT_EQ(Rx::ListenerCount(MessageId::WorldChanged), 0u);
}

// ---- RotatorZ ----------------------------------------------------------------------------

// The same angle in [0, 360).
float Normalized(float degrees) {
    // fmod keeps the sign of its input, so -80 stays -80 and needs the added 360 to read as 280.
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360 : wrapped;
}

class RotatorZTest : public FrameworkTest {};

TEST_F(RotatorZTest, TurnsClockwiseOnceASecondUnderAnyParent) {
    engine::GameObject* parent = engine.CreateObject("Badge");
    parent->transform().SetLocalRotation(30);
    engine::GameObject* spinner = engine.CreateObject("Spinner", parent);
    spinner->transform().SetRotation(10);
    spinner->AddComponent<RotatorZ>();
    // A full turn a second is 90 degrees a step, counted down from 10: -80 reads as 280, then come
    // 190, 100 and 10 again. The parent's 30 degrees must not show in these world angles.
    const std::vector<float> expected = {280, 190, 100, 10};  // world angles after each quarter second
    for (float angle : expected) {
        engine.Step(0.25);
        EXPECT_NEAR(Normalized(spinner->transform().rotation()), angle, 1e-3);
    }
}

TEST_F(RotatorZTest, TheAngleStaysWithinOneTurn) {
    auto* spinner = engine.CreateObject("Spinner")->AddComponent<RotatorZ>();
    // These steps add up to 149.7 seconds and as many turns. The last 0.7 turn is 252 degrees
    // clockwise, which normalizes to 108; the tolerance allows for float error piling up.
    for (int i = 0; i < 499; ++i) engine.Step(0.3);
    EXPECT_LT(std::fabs(spinner->transform().rotation()), 360.0f);
    EXPECT_NEAR(Normalized(spinner->transform().rotation()), 108.0f, 0.5);
}

}  // namespace
}  // namespace nf::test
