// The click sound and the pop of a button.
#include <algorithm>

#include "AudioFixture.h"
#include "platform/ui/Button.h"

namespace nf::test {
namespace {

class SoundButtonTest : public AudioTest {
protected:
    SoundButtonTest() {
        AddSound("Sounds\\click");
        AddSound("Sounds\\buy");
        StartHost();
        Frames(1);
        object = engine.CreateUIObject("BuyButton");
        object->transform().SetLocalScale({2, 3, 1});
        button = object->AddComponent<engine::ui::Button>();
        soundButton = object->AddComponent<SoundButton>();
    }
    // The largest x scale seen while stepping `frames` frames.
    float PeakScaleX(int frames) {
        float peak = object->transform().localScale().x;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            peak = std::max(peak, object->transform().localScale().x);
        }
        return peak;
    }

    engine::GameObject* object = nullptr;
    engine::ui::Button* button = nullptr;
    SoundButton* soundButton = nullptr;
};

TEST_F(SoundButtonTest, ClickOfTheButtonPlaysItsSoundAtOnce) {
    EXPECT_EQ(soundButton->initialScale, (engine::Vec3{2, 3, 1}));
    soundButton->sound = "buy";
    button->Click();
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"Sounds\\buy"}));
}

TEST_F(SoundButtonTest, PopPeaksAtATenthAndIsBackAtTwoTenths) {
    button->Click();
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"Sounds\\click"}));
    EXPECT_NEAR(PeakScaleX(6), 2 * 1.2f, 1e-4);  // 0.1 s at 60 frames per second
    const engine::Vec3 peak = object->transform().localScale();
    EXPECT_NEAR(peak.y, 3 * 1.2f, 1e-4);
    EXPECT_NEAR(peak.z, 1.2f, 1e-4);

    Frames(8);
    const engine::Vec3 after = object->transform().localScale();
    EXPECT_NEAR(after.x, 2, 1e-4);
    EXPECT_NEAR(after.y, 3, 1e-4);
    EXPECT_NEAR(after.z, 1, 1e-4);
}

TEST_F(SoundButtonTest, WithoutShakeOnlyTheSoundPlays) {
    soundButton->shake = false;
    button->Click();
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"Sounds\\click"}));
    EXPECT_EQ(PeakScaleX(20), 2);
}

TEST_F(SoundButtonTest, ButtonGoneMidPopLeavesTheTweenHarmless) {
    button->Click();
    Frames(3);
    engine.Destroy(object);
    Frames(20);  // the tweens live on the root and must not touch the destroyed node (the sanitizer build sees it)
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);  // both tweens ran to their end
}

TEST_F(SoundButtonTest, ObjectWithoutAButtonStillClicksByHand) {
    auto* plain = engine.CreateObject("Label")->AddComponent<SoundButton>();
    plain->Click();
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"Sounds\\click"}));
}

}  // namespace
}  // namespace nf::test
