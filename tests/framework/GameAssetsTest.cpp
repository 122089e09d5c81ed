// The asset catalogue's caches: what is fetched once, what is reported once, what is retried.
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "AudioFixture.h"

namespace nf::test {
namespace {

// Checks which lookups GameAssets and Game remember, with the real audio modules running and a
// catalogue the test fills itself. Many tests load something, change the catalogue behind the
// cache and load again: getting the same object or the same failure shows that the first answer
// was kept. The number of logged reports shows how often a failed lookup was really tried. Sounds
// are kept under their bare name and templates under their whole path, while a failed sprite is
// looked up again.
engine::GameObject* BuildEffect(engine::Engine& e, engine::GameObject* parent) { return e.CreateObject("Effect", parent); }

// Each call makes a new image, so a replaced entry can be told from the old one by its address.
std::shared_ptr<const engine::Image> Picture() {
    auto image = std::make_shared<engine::Image>(2, 2);
    image->Fill({1, 1, 1, 1});
    return image;
}

class GameAssetsTest : public AudioTest {
protected:
    GameAssetsTest() { StartHost(); }
};

// One kind of asset: how to load it, how to put it into the package afterwards, and whether a
// failed load is remembered.
struct KindCase {
    const char* kind;
    std::function<bool()> load;  // true when the asset was found
    std::function<void(engine::Assets&)> addToPackage;
    // The whole log line, since Count compares complete texts.
    const char* report;
    bool failureRemembered;
};
// GoogleTest finds this by its name and prints the kind instead of the raw bytes of the case.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.kind; }

class MissingAssetTest : public GameAssetsTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(MissingAssetTest, FailureIsReportedAndRememberedByKind) {
    const KindCase& c = GetParam();
    EXPECT_FALSE(c.load());
    // The second load tells the kinds apart: a remembered failure stays at one report, a forgotten
    // one is looked up and reported again.
    EXPECT_FALSE(c.load());
    EXPECT_EQ(log.Count(c.report), c.failureRemembered ? 1 : 2);
    EXPECT_TRUE(log.HasErrorContaining(c.report));

    // Added to the package later: only a kind that does not remember failures finds it.
    c.addToPackage(catalogue);
    EXPECT_EQ(c.load(), !c.failureRemembered);
}

// The last argument names each test after its kind, so the kinds must be unique and usable as test
// names.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MissingAssetTest,
    ::testing::Values(
        KindCase{"sound", [] { return GameAssets::LoadSound("buy", "Sounds\\") != nullptr; },
                 [](engine::Assets& a) { a.RegisterSound("Sounds\\buy", {"wav", Wav(0.1)}); }, "Can't load sound: Sounds\\buy",
                 true},
        KindCase{"template", [] { return static_cast<bool>(GameAssets::LoadTemplate("blow", "Fx\\")); },
                 [](engine::Assets& a) { a.RegisterTemplate("Fx\\blow", BuildEffect); }, "Can't load template: Fx\\blow", true},
        KindCase{"texture", [] { return GameAssets::LoadTexture("Skybox\\front0") != nullptr; },
                 [](engine::Assets& a) { a.RegisterImage("Skybox\\front0", Picture()); }, "Can't load texture: Skybox\\front0",
                 true},
        KindCase{"sprite", [] { return GameAssets::LoadSprite("Entity\\Gold") != nullptr; },
                 [](engine::Assets& a) { a.RegisterImage("Entity\\Gold", Picture()); }, "Can't load sprite: Entity\\Gold", false}),
    [](const ::testing::TestParamInfo<KindCase>& param) { return std::string(param.param.kind); });

TEST_F(GameAssetsTest, FoundAssetsAreFetchedOnce) {
    AddSound("Sounds\\click");
    catalogue.RegisterTemplate("Fx\\blow", BuildEffect);
    catalogue.RegisterImage("Thumbs\\a3", Picture());
    catalogue.RegisterImage("Skybox\\up1", Picture());

    auto clip = GameAssets::LoadSound("click", "Sounds\\");
    auto sprite = GameAssets::LoadSprite("Thumbs\\a3");
    auto texture = GameAssets::LoadTexture("Skybox\\up1");
    // All four are loaded before the catalogue changes, otherwise the later loads would be the
    // first ones.
    ASSERT_TRUE(clip && sprite && texture && GameAssets::LoadTemplate("blow", "Fx\\"));

    // Replacing the package's entries must not change what the game already holds.
    AddSound("Sounds\\click", 0.5);
    catalogue.RegisterImage("Skybox\\up1", Picture());
    catalogue.RegisterSprite("Thumbs\\a3", engine::Sprite::FromImage("other", Picture()));
    EXPECT_EQ(GameAssets::LoadSound("click", "Sounds\\"), clip);
    EXPECT_EQ(GameAssets::LoadSprite("Thumbs\\a3"), sprite);
    EXPECT_EQ(GameAssets::LoadTexture("Skybox\\up1"), texture);
    EXPECT_TRUE(log.StartingWith("Can't load").empty());
}

TEST_F(GameAssetsTest, SoundAndMusicOfOneNameShareTheFirstLoaded) {
    AddSound("Sounds\\boss1", 0.1);
    AddSound("Music\\boss1", 2.0);
    auto effect = GameAssets::LoadSound("boss1", "Sounds\\");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(GameAssets::LoadSound("boss1", "Music\\"), effect);
    // The effect lasts 0.1 seconds and the track 2, so the length shows which of the two was kept.
    EXPECT_NEAR(effect->Length(), 0.1, 1e-3);
}

TEST_F(GameAssetsTest, SharedSoundKeyAlsoSharesAFailure) {
    // The sound exists only under Music, yet the failed lookup under Sounds is remembered for the
    // bare name win, so the Music path is not tried and logs nothing.
    AddSound("Music\\win");
    EXPECT_EQ(GameAssets::LoadSound("win", "Sounds\\"), nullptr);
    EXPECT_EQ(GameAssets::LoadSound("win", "Music\\"), nullptr);
    EXPECT_EQ(log.Count("Can't load sound: Sounds\\win"), 1);
    EXPECT_EQ(log.Count("Can't load sound: Music\\win"), 0);
}

TEST_F(GameAssetsTest, TemplatesAreKeptUnderTheirWholePath) {
    catalogue.RegisterTemplate("Fx\\blow", BuildEffect);
    EXPECT_TRUE(GameAssets::LoadTemplate("blow", "Fx\\"));
    // The same name in another folder is a separate entry, so the template held for Fx is not
    // handed out here.
    EXPECT_FALSE(GameAssets::LoadTemplate("blow", "Ships\\"));
    EXPECT_EQ(log.Count("Can't load template: Ships\\blow"), 1);
}

TEST_F(GameAssetsTest, DataThatIsNoSoundCountsAsMissing) {
    // The entry exists, but its four bytes are no WAV header, so the load fails and is reported as
    // if it were absent.
    catalogue.RegisterSound("Sounds\\junk", {"wav", {'n', 'o', 'p', 'e'}});
    EXPECT_EQ(GameAssets::LoadSound("junk", "Sounds\\"), nullptr);
    EXPECT_EQ(log.Count("Can't load sound: Sounds\\junk"), 1);
}

// Packaged sound files are found without reading them; a missing one is reported once.
TEST_F(GameAssetsTest, SoundFilesAreClipsOfTheirHeaderAndAMissingOneIsReported) {
    // The process id keeps test processes running at the same time out of each other's directory.
    const auto root = std::filesystem::temp_directory_path() / ("nf-game-assets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Music");
    const std::vector<unsigned char> wav = Wav(1.5);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the catalogue looks for it.
    std::ofstream(root / "Music" / "level1.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    catalogue.SetRoot(root);

    auto track = GameAssets::LoadSound("level1", "Music\\");
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->Name(), "Music\\level1");
    EXPECT_NEAR(track->Length(), 1.5, 1e-3);
    EXPECT_EQ(GameAssets::LoadSound("level2", "Music\\"), nullptr);
    EXPECT_EQ(GameAssets::LoadSound("level2", "Music\\"), nullptr);
    EXPECT_EQ(log.Count("Can't load sound: Music\\level2"), 1);
    std::filesystem::remove_all(root);
}

// The framework's own templates are read from the shared package each time, not cached.
TEST_F(GameAssetsTest, FrameworkTemplatesAreLookedUpAnewEachTime) {
    static int run = 0;  // the shared package keeps what a repeated run registered
    const std::string name = "GameAssetsTestCurtain" + std::to_string(++run);
    // If this miss were remembered, the load after registering would fail too. The name is passed
    // bare here and registered under Lumora, so LoadTemplate adds that folder itself.
    EXPECT_FALSE(Game::LoadTemplate(name));
    engine::Assets::Shared().RegisterTemplate("Lumora\\" + name, BuildEffect);
    EXPECT_TRUE(Game::LoadTemplate(name));
}

}  // namespace
}  // namespace nf::test
