/*
 * Checks what the scene shows around the HUD: icons in texts, ship badges, the flying chest, the
 * backdrop and the warp curtain. The fixture writes a few tiny pictures before the scene starts;
 * the tests then act through the controller, the message bus or injected touches, step frames, and
 * compare positions, sprites and the list of drawn graphics. Loaded assets, the backdrop and the
 * sprite resolver are shared static state, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "../framework/TempAssets.h"
#include "SceneFixture.h"
#include "framework/Parallax.h"
#include "gameplay/FlyingChest.h"
#include "platform/render/ImageIO.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Canvas.h"
#include "values/GameUtils.h"

namespace nf::test {
namespace {

// The scene over a scratch package holding the few pictures these views show.
class SceneViewsTest : public SceneTest {
protected:
    // Members are built before this body runs, so `assets` is already in place when the pictures
    // are written under the shared root.
    SceneViewsTest() {
        GameAssets::ResetForTests();
        for (const char* path : {"Entity/Gold.png", "Skybox/front1.png", "Skybox/front3.png"}) WritePicture(path);
    }
    // This body runs before `assets` and the base fixture are destroyed, so the static state is
    // cleared while the things it may refer to still exist.
    ~SceneViewsTest() override {
        Parallax::ResetForTests();
        engine::ui::RichText::SetSpriteResolver({});
        GameAssets::ResetForTests();
    }
    // A separate void function, because ASSERT_TRUE returns from its function and cannot be used
    // in a constructor.
    void WritePicture(const std::string& path) {
        const std::filesystem::path file = engine::Assets::Shared().Root() / path;
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(engine::SavePng(engine::Image(4, 4), file.string()));
    }
    // Null when the ship has no number. The pointer is good only as long as the ship lives.
    static engine::ui::RichText* Badge(Ship& ship) {
        ShipNumber* number = ship.gameObject().GetComponentInChildren<ShipNumber>(true);
        return number ? number->text.get() : nullptr;
    }
    // Needs a started scene: neither the object nor its component is checked.
    Parallax& Backdrop() { return *engine.Find("Background")->GetComponent<Parallax>(); }
    void HoldWithPopup(const std::string& name) {
        engine::GameObject* popup = engine.CreateUIObject(name, &G().Field().canvas->gameObject());
        engine::ui::Panels::Instance().RegisterPopup(popup);
        ASSERT_TRUE(engine::ui::Panels::Instance().OpenPopup(name));
    }
    TempAssets assets;
};

TEST_F(SceneViewsTest, RichTextIconsAreTheEntityPictures) {
    StartPlaying();
    EXPECT_EQ(engine::ui::RichText::ResolveSprite("Gold"), GameAssets::LoadSprite("Entity\\Gold"));
    // Without this check the comparison above would also pass if both sides were null.
    ASSERT_NE(engine::ui::RichText::ResolveSprite("Gold"), nullptr);
    EXPECT_EQ(engine::ui::RichText::ResolveSprite("NoSuchThing"), nullptr);
}

TEST_F(SceneViewsTest, EveryShipWearsItsLevelNextToItAndAMergedOneTheNext) {
    StartPlaying();
    Ship* a = PlaceShip(3, {-2, -4, 0});
    Ship* b = PlaceShip(7, {2, -4, 0});
    Frames(2);
    // Each badge sits centred under its own ship, a little lower for a larger ship, and keeps
    // that place wherever the ship goes.
    auto offsetOf = [this](Ship& ship) {
        return engine::ui::ScreenCenterOf(Badge(ship)->gameObject()) - ScreenOf(ship.transform().position());
    };
    for (Ship* ship : {a, b}) {
        ASSERT_NE(Badge(*ship), nullptr);
        EXPECT_EQ(Badge(*ship)->text, std::to_string(ship->level));
        const engine::Vec2 offset = offsetOf(*ship);
        EXPECT_NEAR(offset.x, 0, 1.0f);
        // Screen y grows upwards here, so a badge below its ship has a negative offset, between 10
        // and 100 pixels.
        EXPECT_LT(offset.y, -10.0f);
        EXPECT_GT(offset.y, -100.0f);
    }
    EXPECT_LT(offsetOf(*b).y, offsetOf(*a).y);
    const engine::Vec2 offset = offsetOf(*b);
    b->transform().SetPosition({2, -1, 0});
    Frames(1);
    EXPECT_LT((offsetOf(*b) - offset).Length(), 1.0f);
    // A merge's new ship shows the next level; the merged ones take their badges with them.
    Ship* c = PlaceShip(3, {-2, -1, 0});
    Frames(1);
    // A Ref turns empty when its object is destroyed, which is what the last check reads; a plain
    // pointer would be left dangling.
    engine::Ref<engine::ui::RichText> goneBadge = Badge(*c);  // taken while it lives
    // Both ships are of level 3, so dropping one on the other merges them. `c` must not be used
    // after this.
    DragTo(*c, a->transform().position());
    RunFor(1);
    // Three ships, less the two merged, plus the new one, leave two, with the new one at the back.
    ASSERT_EQ(G().GetShips().size(), 2u);
    Ship* merged = G().GetShips().back();
    EXPECT_EQ(Badge(*merged)->text, "4");
    EXPECT_FALSE(goneBadge);
}

TEST_F(SceneViewsTest, TheFreeChestFliesWhenDueOpensItsPopupOnATapAndGoesOnRemoval) {
    StartPlaying();
    ProfileData& profile = Profile::Data();
    profile.chestNumber = 0;
    // A time so far back makes the chest due, and calling VeryRareUpdate by hand saves waiting for
    // its turn.
    profile.lastTimeFreeChest = 1620;
    G().VeryRareUpdate();
    ASSERT_TRUE(G().FreeChest());
    engine::GameObject* chest = G().FreeChest();
    ASSERT_NE(chest->GetComponent<FlyingChest>(), nullptr);
    // Only one flies at a time.
    G().VeryRareUpdate();
    EXPECT_EQ(G().FreeChest(), chest);
    // It moves, and stays upright.
    const engine::Vec3 before = chest->transform().position();
    RunFor(1);
    EXPECT_NE(chest->transform().position(), before);
    EXPECT_FLOAT_EQ(chest->transform().rotation(), 0);
    // The tap opens a popup by this name, so one has to be registered before it.
    engine::GameObject* popup = engine.CreateUIObject("FreeChestPopup", &G().Field().canvas->gameObject());
    engine::ui::Panels::Instance().RegisterPopup(popup);
    // The chest keeps moving, so its place is read just before the tap, with no frame in between.
    const engine::Vec2 at = ScreenOf(chest->transform().position());
    input.InjectPointerDown(0, at);
    input.InjectPointerUp(0, at);
    Frames(1);
    ASSERT_NE(engine::ui::Panels::Instance().CurrentPopup(), nullptr);
    EXPECT_EQ(engine::ui::Panels::Instance().CurrentPopup()->name(), "FreeChestPopup");
    Rx::Publish(MessageId::RemoveFreeChest);
    Frames(1);
    EXPECT_FALSE(G().FreeChest());
}

TEST_F(SceneViewsTest, NoFreeChestDuringTheIntroOrBeforeItsPeriod) {
    StartScene([](ProfileData& p) { p.introPassed = false; });
    G().VeryRareUpdate();
    EXPECT_FALSE(G().FreeChest());
    // Ending the tutorial lifts the first obstacle. With the last chest dated now, only the
    // waiting period is left to hold the next one back.
    G().Tutorial().End();
    Profile::Data().lastTimeFreeChest = static_cast<double>(GameUtils::GetCurrentTimestamp());
    G().VeryRareUpdate();
    EXPECT_FALSE(G().FreeChest());
}

TEST_F(SceneViewsTest, TheBackdropFollowsTheControllersWarpBossAndPause) {
    StartPlaying();
    Parallax& backdrop = Backdrop();
    ASSERT_EQ(backdrop.list.size(), 3u);
    RunFor(4);
    EXPECT_NEAR(backdrop.speed, Parallax::kCruiseSpeed, 0.2);
    G().DoPrestige();
    // The warp does not start within the DoPrestige call, so the test waits for it. The speed then
    // gets seconds to settle, hence the margins in the comparisons.
    ASSERT_TRUE(RunUntil([&] { return G().Warping(); }, 0.5));
    RunFor(4);
    EXPECT_GT(backdrop.speed, Parallax::kWarpSpeed - 1);
    // The boss fight starts only once the warp is over, so the two do not compete for the
    // backdrop's speed.
    ASSERT_TRUE(RunUntil([&] { return !G().Warping(); }, 2));
    G().StartBoss(Profile::Data().world);
    ASSERT_TRUE(G().BossMode());
    RunFor(6);
    EXPECT_NEAR(backdrop.speed, Parallax::kBossSpeed, 0.2);
    HoldWithPopup("HoldPopup");
    // Exact equality is intended: a held backdrop takes no step at all, not merely a small one.
    const float held = backdrop.y;
    RunFor(1);
    EXPECT_EQ(backdrop.y, held);
}

// The backdrop follows the world the message carries, whatever the profile says yet.
TEST_F(SceneViewsTest, AWorldChangeShowsTheSkyBoxOfThePlanetItCarries) {
    StartPlaying();
    ASSERT_EQ(Profile::Data().RealWorld(), 1);
    // Worlds 1 to `segment` belong to the first planet, so 2 * segment + 1 is the first world of
    // the third; with 10 worlds to a segment that would be world 21.
    const std::int32_t segment = Config::Data().worldsInSegment;
    Rx::Publish(MessageId::WorldChanged, 2 * segment + 1);  // the third planet
    const auto& front = Backdrop().constantList[1]->sprite;
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->Name(), "Skybox\\front3");
    // The sixth planet comes round to the first sky box.
    Rx::Publish(MessageId::WorldChanged, 5 * segment + 1);
    ASSERT_NE(Backdrop().constantList[1]->sprite, nullptr);
    EXPECT_EQ(Backdrop().constantList[1]->sprite->Name(), "Skybox\\front1");
}

}  // namespace
}  // namespace nf::test

namespace nf::test {

// At the height of a warp the white curtain hides the whole game: the world and everything
// of the game screen under it are not drawn at all; a curtain still fading in hides nothing.
TEST_F(SceneViewsTest, AnOpaqueCurtainHidesTheGameUnderIt) {
    StartPlaying();
    Frames(2);
    // Recording has to be on before the frames whose draws are read below.
    renderer.SetRecording(true);
    struct Case {
        const char* name;
        float alpha;
        bool hides;
    };
    // 0.99 looks almost opaque, yet the field must still be drawn under it; only a full 1 may skip
    // it.
    for (const Case& c : {Case{"faded in", 1, true}, Case{"still fading", 0.99f, false}}) {
        SCOPED_TRACE(c.name);
        G().World().curtain->gameObject().SetActive(true);
        G().World().curtain->color = engine::Color{1, 1, 1, c.alpha};
        Frames(1);
        const std::vector<engine::ui::Graphic*>& drawn = canvasPass.LastDrawn();
        const auto curtain = std::find(drawn.begin(), drawn.end(), static_cast<engine::ui::Graphic*>(G().World().curtain.get()));
        ASSERT_NE(curtain, drawn.end()) << "the curtain is drawn";
        ASSERT_FALSE(renderer.Draws().empty());
        // The curtain is recognised in the renderer's first draw by its tint and by reaching the
        // far corner of the 540x960 screen.
        const engine::DrawOptions& first = renderer.Draws().front().options;
        const bool curtainFirst = first.tint.a == c.alpha && first.tint.r == 1 && first.tint.b == 1 &&
                                  renderer.Draws().front().corners.bottomRight == engine::Vec2{540, 960};
        if (c.hides) {
            EXPECT_TRUE(curtainFirst) << "nothing of the field is drawn under it";
            EXPECT_EQ(curtain, drawn.begin()) << "nor of the game screen";
        } else {
            EXPECT_FALSE(curtainFirst);
            // LastDrawn is in drawing order, so the distance counts the graphics under the
            // curtain: at least 11 here, none when it is opaque.
            EXPECT_GT(curtain - drawn.begin(), 10);
        }
    }
}

}  // namespace nf::test
