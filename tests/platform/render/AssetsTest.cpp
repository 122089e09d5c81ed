/*
 * Checks how Assets turns a path into a picture, sprite, sound, text or template, with real files
 * in a temporary folder and with items registered from code. Paths are normalized first, so both
 * slash styles reach the same entry and a path that leads out of the root is refused. Pictures are
 * followed from the file's header through decoding, on first use or ahead of it on a worker, to
 * the cached result. Failures are expected to come back as none, or as a transparent picture when
 * they show up only at decoding.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/assets/Assets.h"
#include "platform/render/ImageIO.h"

using namespace engine;
namespace fs = std::filesystem;

// Gives each test a folder of its own with the asset root one level below it, so a test can also
// put files outside the root and check that they stay out of reach.
class AssetsTest : public ::testing::Test {
protected:
    fs::path base;
    fs::path root;
    Assets assets;

    void SetUp() override {
        // The process id and the test's name together keep test programs that run at the same time
        // out of each other's folders.
        base = fs::temp_directory_path() /
               ("nf_assets_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        root = base / "assets";
        fs::create_directories(root);
        assets.SetRoot(root);
    }
    void TearDown() override {
        // With an error code the removal does not throw, so a folder that cannot be deleted does
        // not fail the test.
        std::error_code ec;
        fs::remove_all(base, ec);
    }
    void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        // The stream is a temporary and closes at the end of the statement, so the bytes are in
        // the file when the caller reads it. Binary mode keeps them unchanged on any platform.
        std::ofstream(file, std::ios::binary) << text;
    }
    void WritePng(const fs::path& file, int w, int h, Color c) {
        fs::create_directories(file.parent_path());
        Image image(w, h);
        image.Fill(c);
        ASSERT_TRUE(SavePng(image, file.string()));
    }
};

struct PathCase {
    const char* path;
    const char* normalized;  // null: refused
};

class AssetPathTest : public ::testing::TestWithParam<PathCase> {};

// Good paths come back with backslashes, whichever slash they were written with; the result is the
// key under which assets are stored and found.
TEST_P(AssetPathTest, NormalizesGoodPathsAndRefusesBadOnes) {
    const PathCase& c = GetParam();
    auto got = Assets::Normalize(c.path);
    if (c.normalized) {
        ASSERT_TRUE(got) << c.path;
        EXPECT_EQ(*got, c.normalized);
    } else {
        // Uses value_or because the message is also built when a path was wrongly accepted, and
        // then shows what it became.
        EXPECT_FALSE(got) << c.path << " -> " << got.value_or("");
    }
}

// Dots inside a name are fine, as in "b.c" and "..a"; a part that is exactly "." or ".." is
// refused. So are empty parts, which covers a leading, doubled or trailing separator, and a drive
// letter.
INSTANTIATE_TEST_SUITE_P(Cases, AssetPathTest,
                         ::testing::Values(PathCase{"Ships\\3", "Ships\\3"}, PathCase{"Ships/3", "Ships\\3"},
                                           PathCase{"Entity\\Gold", "Entity\\Gold"}, PathCase{"Localization", "Localization"},
                                           PathCase{"a\\b.c\\d", "a\\b.c\\d"}, PathCase{"..a\\b", "..a\\b"},
                                           PathCase{"", nullptr}, PathCase{"..", nullptr}, PathCase{"Ships\\..\\..\\x", nullptr},
                                           PathCase{"\\etc\\passwd", nullptr}, PathCase{"/etc/passwd", nullptr},
                                           PathCase{"C:\\x", nullptr}, PathCase{"a\\\\b", nullptr}, PathCase{"a\\", nullptr},
                                           PathCase{".\\a", nullptr}, PathCase{"a/./b", nullptr}));

TEST_F(AssetsTest, LoadsPicturesFromFilesAndCachesThem) {
    WritePng(root / "Ships" / "3.png", 6, 4, Color(1, 0, 0));
    auto image = assets.LoadImage("Ships\\3");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 6);
    EXPECT_EQ(image->Pixel(0, 0)[0], 255);
    EXPECT_EQ(assets.LoadImage("Ships/3"), image);  // same path, same picture
    EXPECT_EQ(assets.CachedImageCount(), 1u);

    auto sprite = assets.LoadSprite("Ships\\3");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->PictureShared(), image);  // a picture already decoded is shared
    EXPECT_EQ(assets.LoadSprite("Ships\\3"), sprite);
    EXPECT_FLOAT_EQ(sprite->PixelsPerUnit(), 100);
    EXPECT_EQ(sprite->Name(), "Ships\\3");

    // The old picture is still held by `image`, so a newly decoded one cannot land at the same
    // address, and the comparison below proves a second decode.
    assets.ClearCache();
    auto reloaded = assets.LoadImage("Ships\\3");
    ASSERT_TRUE(reloaded);
    EXPECT_NE(reloaded, image);
}

TEST_F(AssetsTest, MissingAndBadPathsAnswerNone) {
    WritePng(base / "secret.png", 2, 2, Color::White());  // outside the root
    Write(root / "Sounds" / "x.txt", "not a sound");
    EXPECT_EQ(assets.LoadImage("Ships\\99"), nullptr);
    // This path would lead to base/secret.png, which exists, so none here means refused and not
    // merely missing.
    EXPECT_EQ(assets.LoadImage("..\\secret"), nullptr);
    EXPECT_EQ(assets.LoadImage((base / "secret").string()), nullptr);  // absolute
    EXPECT_EQ(assets.LoadSprite("Nothing"), nullptr);
    EXPECT_FALSE(assets.LoadSound("Sounds\\missing"));
    EXPECT_FALSE(assets.LoadSound("..\\Sounds\\x"));
    EXPECT_FALSE(assets.LoadTexts("NoFolder"));
    EXPECT_FALSE(assets.LoadTexts(".."));
    EXPECT_FALSE(assets.LoadText("..\\secret.png"));
    EXPECT_FALSE(assets.FindTemplate("Nothing"));
    // Failed loads leave nothing behind in the cache.
    EXPECT_EQ(assets.CachedImageCount(), 0u);
}

TEST_F(AssetsTest, CorruptPictureIsNoneNotACrash) {
    Write(root / "Ships" / "bad.png", "this is not a png");
    EXPECT_EQ(assets.LoadImage("Ships\\bad"), nullptr);
}

// A sprite read from a file holds no pixels until something draws or reads it: headless runs
// keep only what they use. Its size is known before, from the file's header.
TEST_F(AssetsTest, SpritesFromFilesDecodeOnFirstUse) {
    WritePng(root / "Ships" / "7.png", 6, 4, Color(0, 1, 0));
    auto sprite = assets.LoadSprite("Ships\\7");
    ASSERT_TRUE(sprite);
    // The order matters from here on: size and region are asked while the sprite is still
    // undecoded, and Picture() below is what brings the pixels in.
    EXPECT_FALSE(sprite->IsDecoded());
    EXPECT_EQ(sprite->PictureWidth(), 6);
    EXPECT_EQ(sprite->PictureHeight(), 4);
    EXPECT_EQ(sprite->Region(), (Rect{0, 0, 6, 4}));
    EXPECT_EQ(assets.CachedImageCount(), 0u);
    // (5, 3) is the last pixel of the 6 by 4 picture, and index 1 is its green channel.
    EXPECT_EQ(sprite->Picture().Pixel(5, 3)[1], 255);
    EXPECT_TRUE(sprite->IsDecoded());
}

// Pictures handed to a worker ahead of their first draw: each file is decoded once, on the
// worker, and only sprites still waiting for their pixels are taken.
TEST_F(AssetsTest, DecodingAheadDecodesEachWaitingFileOnce) {
    WritePng(root / "UI" / "bg.png", 6, 4, Color(0, 0, 1));
    WritePng(root / "UI" / "bar.png", 3, 2, Color(1, 0, 0));
    WritePng(root / "UI" / "drawn.png", 2, 2, Color(1, 1, 1));
    auto bg = assets.LoadSprite("UI\\bg");
    auto bar = assets.LoadSprite("UI/bar");
    auto drawn = assets.LoadSprite("UI\\drawn");
    ASSERT_TRUE(bg && bar && drawn);
    // Decodes this one now, so DecodeAhead finds nothing left to do for it.
    drawn->Picture();
    ASSERT_TRUE(assets.RegisterSprite("UI\\made", Sprite::FromImage("made", std::make_shared<Image>(1, 1))));
    // Taken after `drawn` was decoded, so the difference checked later counts just `bg` and `bar`.
    const std::size_t before = assets.DecodedPictureCount();

    // Two of the six are taken: `drawn` and `made` already have pixels, "missing" has no file, and
    // "..\x" is refused as a path.
    EXPECT_EQ(assets.DecodeAhead({"UI\\bg", "UI\\bar", "UI\\drawn", "UI\\made", "UI\\missing", "..\\x"}), 2u);
    EXPECT_EQ(assets.DecodeAhead({"UI\\bg"}), 0u) << "already on its way";
    // Nothing is pumped or waited for in between, so Picture() itself has to get the worker's
    // result. The count below shows that it does not decode the file a second time.
    EXPECT_EQ(bg->Picture().Pixel(5, 3)[2], 255);
    EXPECT_EQ(bar->Picture().Pixel(2, 1)[0], 255);
    EXPECT_EQ(assets.DecodedPictureCount(), before + 2);
    EXPECT_EQ(assets.DecodeAhead({"UI\\bg", "UI\\bar"}), 0u) << "decoded by now";
}

// A file that fails on the worker fails as it would in the frame: transparent, and said on
// the main thread.
TEST_F(AssetsTest, APictureThatFailsOnTheWorkerIsReportedWhenDrawn) {
    WritePng(root / "UI" / "cut.png", 5, 3, Color(1, 0, 0));
    const fs::path file = root / "UI" / "cut.png";
    std::string bytes;
    {
        // The block closes the file before Write replaces its content.
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // A PNG starts with 8 signature bytes and a 25-byte header chunk, so 33 bytes keep the size
    // readable and leave no pixel data.
    Write(file, bytes.substr(0, 33));
    auto sprite = assets.LoadSprite("UI\\cut");
    ASSERT_TRUE(sprite);
    std::vector<std::string> errors;
    // SetSink hands back the sink it replaces. The new one writes into a local list, so the old
    // one is put back once the picture has been asked for.
    auto previous = log::SetSink([&](log::Level level, const std::string& text) {
        if (level == log::Level::Error) errors.push_back(text);
    });
    // The file counts as taken because its header could be read; the failure shows up only in the
    // worker's decode.
    ASSERT_EQ(assets.DecodeAhead({"UI\\cut"}), 1u);
    // The sink is swapped back right after this call, so the error has to be logged by the time
    // Picture() returns.
    const Image& picture = sprite->Picture();
    log::SetSink(previous);
    EXPECT_EQ(picture.width, 5);
    EXPECT_EQ(picture.Pixel(2, 1)[3], 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cut.png"), std::string::npos) << errors[0];
}

// A file whose header reads but whose pixels do not is found only when drawn; it draws as
// nothing of the announced size instead of failing then.
TEST_F(AssetsTest, APictureThatFailsToDecodeLaterIsTransparent) {
    WritePng(root / "Ships" / "8.png", 5, 3, Color(1, 0, 0));
    const fs::path file = root / "Ships" / "8.png";
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    Write(file, bytes.substr(0, 33));  // the signature and the header, no pixel data
    // The intact header is enough for a sprite. A name without any file gives none at once, as the
    // last check shows.
    auto sprite = assets.LoadSprite("Ships\\8");
    ASSERT_TRUE(sprite);
    const Image& picture = sprite->Picture();
    EXPECT_EQ(picture.width, 5);
    EXPECT_EQ(picture.height, 3);
    EXPECT_EQ(picture.Pixel(2, 1)[3], 0);
    EXPECT_EQ(assets.LoadSprite("Ships\\bad-name"), nullptr);
}

TEST_F(AssetsTest, NoRootMeansOnlyRegisteredAssets) {
    Assets bare;
    EXPECT_EQ(bare.LoadImage("Ships\\3"), nullptr);
    EXPECT_FALSE(bare.LoadTexts("Localization"));
    auto picture = std::make_shared<Image>(1, 1);
    EXPECT_TRUE(bare.RegisterImage("Ships\\3", picture));
    // Registered with a backslash and asked for with a slash: the registry works on normalized
    // paths too, even without a root.
    EXPECT_EQ(bare.LoadImage("Ships/3"), picture);
}

TEST_F(AssetsTest, ProceduralPicturesComeBeforeFiles) {
    // The file lies under the same path as the provider below. It is 2 pixels wide and the
    // provider's picture 5, so the width tells which one answered.
    WritePng(root / "Icons" / "Gold.png", 2, 2, Color(1, 0, 0));
    int calls = 0;
    EXPECT_TRUE(assets.RegisterImageProvider("Icons\\Gold", [&] {
        ++calls;
        auto image = std::make_shared<Image>(5, 5);
        image->Fill(Color(0, 1, 0));
        return std::shared_ptr<const Image>(image);
    }));
    auto a = assets.LoadImage("Icons\\Gold");
    auto b = assets.LoadImage("Icons\\Gold");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->width, 5);
    EXPECT_EQ(a, b);
    // Two loads, one call: the provider's picture is kept like one from a file.
    EXPECT_EQ(calls, 1);

    std::vector<std::string> asked;
    assets.AddImageResolver([&](const std::string& path) -> std::shared_ptr<const Image> {
        asked.push_back(path);
        // rfind with position 0 is a prefix test. Returning null means the resolver does not know
        // the path, and the load ends as none when nothing else has it either.
        if (path.rfind("Planets\\", 0) != 0) return nullptr;
        return std::make_shared<Image>(3, 3);
    });
    auto planet = assets.LoadImage("Planets/7");
    ASSERT_TRUE(planet);
    EXPECT_EQ(planet->width, 3);
    EXPECT_EQ(assets.LoadImage("Other\\x"), nullptr);
    // The resolver receives normalized paths, "Planets/7" as "Planets\7". "Icons\Gold" was loaded
    // before it was added and is not in the list.
    EXPECT_EQ(asked, (std::vector<std::string>{"Planets\\7", "Other\\x"}));

    EXPECT_FALSE(assets.RegisterImageProvider("..\\x", [] { return std::shared_ptr<const Image>(); }));
}

TEST_F(AssetsTest, RegisteredSpritesKeepTheirRegionAndPivot) {
    auto sheet = std::make_shared<Image>(8, 8);
    auto sprite = std::make_shared<Sprite>("Star", sheet, Rect{0, 0, 4, 4}, Vec2{0, 0}, 40.0f);
    EXPECT_TRUE(assets.RegisterSprite("Effects\\Star", sprite));
    EXPECT_EQ(assets.LoadSprite("Effects/Star"), sprite);
    // Applies to sprites that Assets builds around a picture, like the sheet below, while "Star"
    // was registered as a finished sprite with its own 40.
    assets.SetPixelsPerUnit(50);
    assets.RegisterImage("Effects\\Sheet", sheet);
    EXPECT_FLOAT_EQ(assets.LoadSprite("Effects\\Sheet")->PixelsPerUnit(), 50);
}

TEST_F(AssetsTest, TemplatesBuildThroughTheEngine) {
    Engine engine;
    EXPECT_TRUE(assets.RegisterTemplate("Entity\\Gold", [](Engine& e, GameObject* parent) {
        return e.CreateObject("Gold", parent);
    }));
    EXPECT_FALSE(assets.RegisterTemplate("..\\Evil", [](Engine& e, GameObject* parent) { return e.CreateObject("x", parent); }));
    // A template without a function is refused when registered, so Instantiate does not meet one
    // it cannot call.
    EXPECT_FALSE(assets.RegisterTemplate("Empty", Template{}));
    EXPECT_TRUE(assets.HasTemplate("Entity/Gold"));
    GameObject* gold = assets.Instantiate(engine, "Entity\\Gold");
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->name(), "Gold");
    // An unknown template gives null and no object.
    EXPECT_EQ(assets.Instantiate(engine, "Entity\\Silver"), nullptr);
}

TEST_F(AssetsTest, SoundsAreRawBytesOfWavOrOgg) {
    // The length is given because the text contains a zero byte, at which a plain literal would
    // end after "RIFF". Bytes 4, 5 and 6 are 0, 1 and 2, hence the check on index 5.
    Write(root / "Sounds" / "click.wav", std::string("RIFF\0\1\2", 7));
    Write(root / "Music" / "theme.ogg", "OggS...");
    auto click = assets.LoadSound("Sounds\\click");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->format, "wav");
    EXPECT_EQ(click->bytes.size(), 7u);
    EXPECT_EQ(click->bytes[5], 1);
    auto theme = assets.LoadSound("Music\\theme");
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->format, "ogg");
    // A registered sound needs no file and is found with either slash.
    EXPECT_TRUE(assets.RegisterSound("Sounds\\beep", {"wav", {1, 2, 3}}));
    EXPECT_EQ(assets.LoadSound("Sounds/beep")->bytes.size(), 3u);
}

TEST_F(AssetsTest, TextFoldersMapNamesToTexts) {
    Write(root / "Localization" / "en.json", "{\"hello\":\"Hello\"}");
    Write(root / "Localization" / "de.txt", "Hallo");
    Write(root / "Localization" / ".hidden", "x");
    Write(root / "Localization" / "nested" / "fr.json", "no");
    fs::create_directories(root / "Empty");
    auto texts = assets.LoadTexts("Localization");
    ASSERT_TRUE(texts);
    // Two of the four files count: the hidden one and the one in a nested folder are left out. The
    // names lose their extension, so en.json is found as "en".
    EXPECT_EQ(texts->size(), 2u);
    EXPECT_EQ(texts->at("en"), "{\"hello\":\"Hello\"}");
    EXPECT_EQ(texts->at("de"), "Hallo");
    // An existing folder without files gives an empty map, unlike a missing folder, which gives
    // none.
    auto empty = assets.LoadTexts("Empty");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());

    Write(root / "Config" / "default.json", "{}");
    // The name works with or without its extension.
    EXPECT_EQ(assets.LoadText("Config\\default").value_or("?"), "{}");
    EXPECT_EQ(assets.LoadText("Config\\default.json").value_or("?"), "{}");
    EXPECT_FALSE(assets.LoadText("Config"));  // a folder is not a text
}
