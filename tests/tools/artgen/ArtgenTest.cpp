// The picture catalogue: complete against the names the game loads, every file written and
// readable, ships growing with their level, and the same bytes on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "Canvas.h"
#include "Catalogue.h"
#include "EntityNames.h"
#include "Generator.h"
#include "values/EntityId.h"

namespace artgen {
namespace {

namespace fs = std::filesystem;

// Binary, so the bytes are compared unchanged. A file that cannot be opened reads as empty.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// `colours` counts different pixel values and stops at 64, so it tells a flat picture from a drawn
// one but does not give the true number for rich pictures.
struct Coverage {
    long opaque = 0;  // alpha >= 128
    std::size_t colours = 0;
};

// Expects 32-bit pixels with alpha in the top byte, as in cairo's ARGB32 format; a surface in
// another format would be misread.
Coverage Measure(cairo_surface_t* s) {
    Coverage c;
    std::set<std::uint32_t> colours;
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < cairo_image_surface_get_height(s); ++y) {
        // Rows are `stride` bytes apart, which may be more than four times the width, so the
        // offset is worked out in bytes before the cast.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < cairo_image_surface_get_width(s); ++x) {
            const auto alpha = row[x] >> 24;
            // Half-covered edge pixels below 128 do not count as solid, but they do count as
            // colours. Fully transparent pixels count as neither.
            if (alpha >= 128) ++c.opaque;
            if (alpha > 0 && colours.size() < 64) colours.insert(row[x]);
        }
    }
    c.colours = colours.size();
    return c;
}

// The manifest is built on the first call and kept for the whole test program, so the many lookups
// do not build the catalogue again. It lists names only: a listed picture has not been drawn yet.
bool Listed(const std::string& path) {
    static const std::vector<std::string> manifest = ManifestOf(Catalogue());
    return std::find(manifest.begin(), manifest.end(), path) != manifest.end();
}

// The two lists are compared as sequences, so an entity in a different place fails just like a
// missing one. "Entity" and "entity" are separate folders here, differing only in case, and each
// needs its own full set.
TEST(ArtCatalogue, EveryEntityHasItsIconsUnderTheGamesNames) {
    std::vector<std::string> gameNames;
    for (nf::EntityId id : nf::AllEntityIds()) gameNames.push_back(nf::ToString(id));
    const std::vector<std::string> ours(EntityNames().begin(), EntityNames().end());
    EXPECT_EQ(ours, gameNames) << "the generator's entity list has drifted from the game's";
    for (const std::string& name : gameNames)
        for (const char* folder : {"Entity", "entity", "Earnings", "Quests"})
            EXPECT_TRUE(Listed(std::string(folder) + "/" + name + ".png")) << folder << "/" << name;
    for (const char* extra : {"Time", "Exp", "Multiply", "World", "Ship", "Part", "SkillPoint"})
        EXPECT_TRUE(Listed(std::string("Entity/") + extra + ".png")) << extra;
}

// The names are checked against the game first, so a misspelt weapon in this list is reported as
// such and not as a missing picture. They must be spelt as the game spells them.
TEST(ArtCatalogue, EveryFiringWeaponHasABullet) {
    for (const char* weapon : {"LightGun", "MachineGun", "Missle", "Flamethrower", "Blaster", "Weapon5", "Drones"}) {
        EXPECT_TRUE(nf::EntityFromName(weapon).has_value()) << weapon << " is not a game entity";
        EXPECT_TRUE(Listed(std::string("Ships/Bullets/Art/") + weapon + ".png")) << weapon;
    }
}

TEST(ArtCatalogue, NumberedFamiliesAreComplete) {
    // `first` and `last` are both included. The number goes between prefix and suffix: planet 7
    // needs "Planets/planet_7.png" and also "Planets/planet7_h.png".
    struct Family {
        const char* prefix;
        const char* suffix;
        int first, last;
    };
    const Family families[] = {
        {"Ships/Art/", ".png", 1, 40},       {"Thumbs/a", ".png", 1, 40},
        {"Enemy/Art/enemy", ".png", 1, 4},   {"Enemy/Art/boss", ".png", 1, 3},
        {"Planets/planet_", ".png", 1, 60},  {"Planets/planet", "_h.png", 1, 60},
        {"Skybox/top", ".png", 1, 5},        {"Skybox/front", ".png", 1, 5},
        {"Skybox/bottom", ".png", 1, 5},     {"Skybox/back", ".png", 1, 5},
        {"Backgrounds/space", ".png", 1, 3},
    };
    for (const Family& f : families)
        for (int n = f.first; n <= f.last; ++n) {
            const std::string path = f.prefix + std::to_string(n) + f.suffix;
            EXPECT_TRUE(Listed(path)) << path;
        }
}

// Collects all names first and checks them in one loop at the end. Each chest stands for four
// pictures: closed and opened under "chest", and a plain and an "_open" one under "Chests".
TEST(ArtCatalogue, NamedPicturesExist) {
    std::vector<std::string> names{"Enemy/Art/dummy.png", "avatars/mentor.png"};
    for (const char* fx : {"spark", "smoke", "ring", "flash", "snowflake", "glow"})
        names.push_back(std::string("Fx/Art/") + fx + ".png");
    for (const char* ui : {"panel", "button", "button_green", "button_gray", "bar_bg", "bar_fill", "mark", "lock",
                           "close", "curtain", "splash_bg"})
        names.push_back(std::string("UI/") + ui + ".png");
    for (const char* chest : {"Free", "Light", "Medium", "Huge", "Epic"}) {
        names.push_back(std::string("chest/closed_") + chest + ".png");
        names.push_back(std::string("chest/opened_") + chest + ".png");
        names.push_back(std::string("Chests/") + chest + ".png");
        names.push_back(std::string("Chests/") + chest + "_open.png");
    }
    for (const std::string& name : names) EXPECT_TRUE(Listed(name)) << name;
}

// Draws the forty ships and counts their solid pixels. The growth must be strict, so two levels of
// equal area fail; level 1 is compared with 0 and needs at least one solid pixel.
TEST(ShipArt, CoversMoreWithEveryLevel) {
    const Pictures all = Catalogue();
    long previous = 0;
    for (int level = 1; level <= 40; ++level) {
        const std::string path = "Ships/Art/" + std::to_string(level) + ".png";
        // Looks at the main path only, so a ship that existed merely as a copy of another picture
        // would not be found.
        const auto it = std::find_if(all.begin(), all.end(), [&](const Picture& p) { return p.path == path; });
        ASSERT_NE(it, all.end()) << path;
        // The rendered surface is a temporary that lives to the end of this statement, long enough
        // for Measure to read its pixels.
        const long area = Measure(Render(*it).get()).opaque;
        EXPECT_GT(area, previous) << "level " << level << " is not bigger than level " << level - 1;
        previous = area;
    }
}

// The one test that writes everything, twice: it is the slow one.
TEST(GeneratedArt, EveryFileIsWrittenReadableAndTheSameOnEveryRun) {
    // The process id keeps test programs running side by side out of each other's folders.
    // Anything left there by an aborted run is removed first, as it would upset the file count
    // below.
    const fs::path root = fs::temp_directory_path() / ("nf_artgen_test_" + std::to_string(::getpid()));
    fs::remove_all(root);
    const Pictures pictures = Catalogue();
    Generate(pictures, root / "a");
    // Another thread count too: the output must not depend on which worker drew what.
    Generate(pictures, root / "b", 2);

    // Compared line by line, so the order of the manifest is fixed as well as its content.
    const std::vector<std::string> manifest = Lines(root / "a" / kManifestName);
    EXPECT_EQ(manifest, ManifestOf(pictures));
    // The manifest does not list itself and is left out of the count. Copies are files of their
    // own and are counted.
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root / "a"))
        if (entry.is_regular_file() && entry.path().filename() != kManifestName) ++files;
    EXPECT_EQ(files, manifest.size()) << "files written that the manifest does not list, or the reverse";

    for (const Picture& p : pictures) {
        // Adds the picture's path to every failure in this turn of the loop.
        SCOPED_TRACE(p.path);
        Surface s = ReadPng(root / "a" / p.path);
        EXPECT_EQ(cairo_image_surface_get_width(s.get()), p.width);
        EXPECT_EQ(cairo_image_surface_get_height(s.get()), p.height);
        // Measured on the file read back, not on the surface in memory. Pixel values include
        // alpha, so one colour with soft edges already passes as two; only a hard-edged flat shape
        // fails.
        const Coverage c = Measure(s.get());
        EXPECT_GT(c.opaque, 0) << "nothing solid drawn";
        EXPECT_GE(c.colours, 2u) << "a single flat colour";
        const std::string bytes = ReadAll(root / "a" / p.path);
        // Compares the run with the default thread count against the one with two threads, byte
        // for byte. The copies are then held against the first run's bytes.
        EXPECT_EQ(ReadAll(root / "b" / p.path), bytes) << "differs between runs";
        for (const std::string& copy : p.copies) EXPECT_EQ(ReadAll(root / "a" / copy), bytes) << copy;
    }
    EXPECT_EQ(ReadAll(root / "b" / kManifestName), ReadAll(root / "a" / kManifestName));
    fs::remove_all(root);
}

}  // namespace
}  // namespace artgen
