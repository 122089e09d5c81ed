// Scene changes behind the curtain.
#include <stdexcept>

#include "FrameworkFixture.h"
#include "framework/GameRoot.h"
#include "framework/SceneLoader.h"
#include "platform/assets/Assets.h"

namespace nf::test {
namespace {

// Checks that a scene change happens behind a curtain, an object built from a template that is
// shown when a load is requested and hidden once the new scene is in. StartSceneLoader prepares
// the template lookup and a registry holding just the loader module, then starts the game. The
// curtain hangs below the loader's own object under the game root, which is how it outlives the
// scene being replaced. Loads finish at the end of a frame, so the tests step one frame before
// looking at the result.
engine::GameObject* BuildCurtain(engine::Engine& e, engine::GameObject* parent) {
    return e.CreateUIObject("Curtain", parent);
}

class SceneLoaderTest : public FrameworkTest {
protected:
    void StartSceneLoader(Game::TemplateLookup lookup) {
        StartInScene("splash");
        StartInScene("sapce");
        // Ends in "splash", so a later load of "sapce" is a real change of scene.
        StartInScene("splash");
        // An empty lookup is not installed, which leaves the template to come from the asset
        // catalogue.
        if (lookup) Game::SetTemplateLookup(std::move(lookup));
        Game::UseRegistry(ModuleRegistry(
            {{"SceneLoader", true, {}, {.Initialize = &SceneLoader::Initialize, .OnQuit = {}, .OnFocusChanged = {}}}}));
        // The lookup and the registry must be in place by now, because Init activates the loader.
        Game::Init();
        ASSERT_TRUE(Game::Root()->IsActivated("SceneLoader"));
    }
    static Game::TemplateLookup CurtainLookup() {
        return [](const std::string& path) { return path == "Lumora\\SceneLoader" ? engine::Template(BuildCurtain) : engine::Template{}; };
    }
};

TEST_F(SceneLoaderTest, CurtainCoversTheLoadAndSurvivesIt) {
    StartSceneLoader(CurtainLookup());
    engine::GameObject* curtain = SceneLoader::Curtain();
    ASSERT_NE(curtain, nullptr);
    EXPECT_FALSE(curtain->activeSelf());
    EXPECT_EQ(curtain->parent(), SceneLoader::SceneObject());
    EXPECT_EQ(SceneLoader::SceneObject()->parent(), &Game::Root()->gameObject());

    SceneLoader::LoadScene("sapce");
    EXPECT_TRUE(curtain->activeSelf());
    EXPECT_EQ(SceneLoader::CurrentScene(), "splash");  // the load happens at the end of the frame

    Frames(1);
    EXPECT_EQ(SceneLoader::CurrentScene(), "sapce");
    // Must be the same object as before the load, since the next line still uses the old pointer.
    ASSERT_EQ(SceneLoader::Curtain(), curtain);
    EXPECT_FALSE(curtain->activeSelf());
}

TEST_F(SceneLoaderTest, CurtainActivityCanBeSetByHand) {
    StartSceneLoader(CurtainLookup());
    SceneLoader::SetCurtainActivity(true);
    EXPECT_TRUE(SceneLoader::Curtain()->activeSelf());
    SceneLoader::SetCurtainActivity(false);
    EXPECT_FALSE(SceneLoader::Curtain()->activeSelf());
}

TEST_F(SceneLoaderTest, WithoutTemplateThereIsNoCurtainAndLoadsStillWork) {
    // A lookup that finds nothing, unlike an empty one, which would leave the catalogue in use.
    StartSceneLoader([](const std::string&) { return engine::Template{}; });
    EXPECT_EQ(SceneLoader::Curtain(), nullptr);
    // Has to do nothing when there is no curtain, rather than fail.
    SceneLoader::SetCurtainActivity(true);
    SceneLoader::LoadScene("sapce");
    Frames(1);
    EXPECT_EQ(SceneLoader::CurrentScene(), "sapce");
}

TEST_F(SceneLoaderTest, UnknownSceneThrowsAndLeavesTheCurtainDown) {
    StartSceneLoader(CurtainLookup());
    EXPECT_THROW(SceneLoader::LoadScene("nowhere"), std::invalid_argument);
    // No load will finish after the error, so nothing would take down a curtain left up here.
    EXPECT_FALSE(SceneLoader::Curtain()->activeSelf());
}

TEST_F(SceneLoaderTest, CurtainTemplateComesFromTheAssetCatalogue) {
    // Registered before the start, because the curtain is expected to exist as soon as the loader
    // runs.
    ASSERT_TRUE(engine::Assets::Shared().RegisterTemplate("Lumora\\SceneLoader", BuildCurtain));
    StartSceneLoader({});
    ASSERT_NE(SceneLoader::Curtain(), nullptr);
    EXPECT_EQ(SceneLoader::Curtain()->name(), "Curtain");
}

}  // namespace
}  // namespace nf::test
