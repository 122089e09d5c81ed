// The generator's output as the game will load it: every asset it asks for, well formed,
// audible, unclipped, the right length, music that loops without a click, and the same bytes
// from run to run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "WavFile.h"
#include "sfxgen/Generator.h"

namespace {

namespace fs = std::filesystem;
using sfxtest::ParseWav;
using sfxtest::ReadBytes;
using sfxtest::WavFile;

// Dividing a 16-bit sample by this maps -32768 to -1 and 32767 to just under 1.
constexpr double kFullScale = 32768.0;

// What the game plays: effects by name, the boss start's impact 1 to 6, a level theme per
// segment cycling 1 to 8, a boss theme per world cycling 1 to 3.
std::vector<std::string> ExpectedEntries() {
    std::vector<std::string> entries;
    for (const char* name : {"click", "_click", "error", "buy", "merge", "drag", "drop", "launch", "shot", "bomb",
                             "blow", "enforce", "freeze", "drones", "DronesImpact", "chest", "ChestItem", "reward",
                             "rewardpopover", "newlevel", "newship", "newworld", "boss", "startPortal", "endPortal"})
        entries.push_back(std::string("Sounds/") + name + ".wav");
    for (int n = 1; n <= 6; ++n) entries.push_back("Sounds/Impact Aliens_0" + std::to_string(n) + ".wav");
    for (const char* name : {"splash", "win"}) entries.push_back(std::string("Music/") + name + ".wav");
    for (int n = 1; n <= 8; ++n) entries.push_back("Music/level" + std::to_string(n) + ".wav");
    for (int n = 1; n <= 3; ++n) entries.push_back("Music/boss" + std::to_string(n) + ".wav");
    // The manifest is sorted the same way before the comparison, so its own order does not matter.
    // The list has 25 + 6 + 2 + 8 + 3 = 44 entries.
    std::sort(entries.begin(), entries.end());
    return entries;
}

// Returns one entry per line in file order. A missing manifest gives an empty list, which the
// exact comparison with ExpectedEntries turns into a failure.
std::vector<std::string> ReadManifest(const fs::path& dir) {
    std::ifstream in(dir / sfx::kManifestName);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Searching backwards from position 0 can match only at the start, so this is a prefix test.
bool IsMusic(const std::string& entry) { return entry.rfind("Music/", 0) == 0; }

// Removes the folder but does not create it; that is left to the generator or the caller. The
// label separates the folders of one process, the process id those of different processes.
fs::path FreshFolder(const std::string& label) {
    const fs::path dir = fs::temp_directory_path() / ("nf_sfxgen_" + label + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    return dir;
}

// The assets are generated and parsed once for the whole suite and then only read, so the tests do
// not depend on their order.
class GeneratedAssets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new fs::path(FreshFolder("out"));
        // Runs with 2 where the later repeat uses 1, so comparing their bytes also shows that the
        // thread count does not change the output.
        sfx::Generate(*dir_, 2);
        loaded_ = new std::map<std::string, WavFile>;
        // A missing or malformed file does not throw here. It gets an entry whose problem text is
        // set, and the tests check that text before they use the rest.
        for (const std::string& entry : ReadManifest(*dir_)) (*loaded_)[entry] = ParseWav(ReadBytes(*dir_ / entry));
    }
    static void TearDownTestSuite() {
        // Must come before the delete, because the path is read through dir_.
        fs::remove_all(*dir_);
        delete dir_;
        delete loaded_;
    }
    static const fs::path& Dir() { return *dir_; }
    // Throws std::out_of_range for an entry that the manifest did not list.
    static const WavFile& Load(const std::string& entry) { return loaded_->at(entry); }

private:
    static fs::path* dir_;
    static std::map<std::string, WavFile>* loaded_;
};

// Plain pointers tie the lifetime of both objects to suite set-up and tear-down instead of program
// start and exit.
fs::path* GeneratedAssets::dir_ = nullptr;
std::map<std::string, WavFile>* GeneratedAssets::loaded_ = nullptr;

TEST_F(GeneratedAssets, ManifestListsExactlyTheAssetsTheGamePlaysAndEachIsWritten) {
    std::vector<std::string> manifest = ReadManifest(Dir());
    for (const std::string& entry : manifest) EXPECT_TRUE(fs::is_regular_file(Dir() / entry)) << entry;
    std::sort(manifest.begin(), manifest.end());
    // Compares whole lists, so a missing, extra or doubled entry fails.
    EXPECT_EQ(manifest, ExpectedEntries());
}

TEST_F(GeneratedAssets, EveryFileIsA16BitPcmWavAt22050HzOfItsKind) {
    for (const std::string& entry : ReadManifest(Dir())) {
        SCOPED_TRACE(entry);
        const WavFile& wav = Load(entry);
        // Stops the test here, since a failed parse may leave the fields below at zero or partly
        // filled.
        ASSERT_EQ(wav.problem, "");
        EXPECT_EQ(wav.format, 1);
        EXPECT_EQ(wav.bits, 16);
        EXPECT_EQ(wav.rate, 22050);
        if (IsMusic(entry))
            EXPECT_THAT(wav.channels, ::testing::AnyOf(1, 2));
        else
            EXPECT_EQ(wav.channels, 1);
    }
}

struct Levels {
    double peak = 0, rms = 0, mean = 0;
};

// Works on samples scaled to the range -1 to 1. For the samples 16384 and -16384 it gives peak
// 0.5, rms 0.5 and mean 0.
Levels Measure(const WavFile& wav) {
    Levels l;
    for (std::int16_t s : wav.samples) {
        l.peak = std::max(l.peak, std::fabs(s / kFullScale));
        l.rms += (s / kFullScale) * (s / kFullScale);
        l.mean += s / kFullScale;
    }
    // With no samples this divides by 1 instead of 0, so all levels stay 0 and the loudness checks
    // fail plainly rather than on a NaN.
    const double n = static_cast<double>(std::max<std::size_t>(1, wav.samples.size()));
    l.rms = std::sqrt(l.rms / n);
    l.mean /= n;
    return l;
}

TEST_F(GeneratedAssets, EveryFileIsAudibleUnclippedCentredAndOfItsLength) {
    struct Limits {
        double minSeconds, maxSeconds;
    };
    // At 22050 Hz an effect has 882 to 44100 frames and a track 330750 to 882000.
    const Limits effect{0.04, 2.0}, track{15.0, 40.0};
    for (const std::string& entry : ReadManifest(Dir())) {
        SCOPED_TRACE(entry);
        const WavFile& wav = Load(entry);
        ASSERT_EQ(wav.problem, "");
        const Levels l = Measure(wav);
        EXPECT_GT(l.peak, 0.2) << "too quiet";
        EXPECT_GT(l.rms, 0.02) << "mostly silence";
        // 0.95 of full scale is 31129.6, so the loudest sample value that passes is 31129.
        EXPECT_LT(l.peak, 0.95) << "at or near full scale";
        EXPECT_LT(std::fabs(l.mean), 0.005) << "DC offset";
        const Limits& limits = IsMusic(entry) ? track : effect;
        EXPECT_GE(wav.Seconds(), limits.minSeconds);
        EXPECT_LE(wav.Seconds(), limits.maxSeconds);
    }
}

// At the wrap the step from the last sample to the first must look like the steps just
// before it. (Not those after: the drums strike on the first beat.)
TEST_F(GeneratedAssets, MusicLoopsWithoutAClickAtTheWrap) {
    constexpr std::size_t kNeighbourhood = 32;
    for (const std::string& entry : ReadManifest(Dir())) {
        if (!IsMusic(entry)) continue;
        SCOPED_TRACE(entry);
        const WavFile& wav = Load(entry);
        // The loop below reads back to frame last - 32. With fewer than 33 frames that unsigned
        // index would wrap round.
        ASSERT_GT(wav.Frames(), kNeighbourhood);
        const std::size_t last = wav.Frames() - 1;
        for (int c = 0; c < wav.channels; ++c) {
            int endStep = 0;
            // Takes the largest of the 32 steps between the last 33 frames, for this channel
            // alone.
            for (std::size_t i = 0; i < kNeighbourhood; ++i)
                endStep = std::max(endStep, std::abs(wav.At(last - i, c) - wav.At(last - i - 1, c)));
            const int wrapStep = std::abs(wav.At(0, c) - wav.At(last, c));
            // The 2 added leaves room for rounding when the end is nearly silent. An endStep of
            // 100 allows a wrap of 202, an endStep of 0 allows 2.
            EXPECT_LE(wrapStep, 2 * endStep + 2) << "channel " << c;
        }
    }
}

TEST_F(GeneratedAssets, ASecondRunOnOneThreadWritesTheSameBytes) {
    const fs::path again = FreshFolder("again");
    sfx::Generate(again, 1);
    EXPECT_EQ(ReadBytes(again / sfx::kManifestName), ReadBytes(Dir() / sfx::kManifestName));
    // Compares inside EXPECT_TRUE so that a mismatch prints the entry's name and not two whole
    // files of bytes.
    for (const std::string& entry : ReadManifest(Dir())) EXPECT_TRUE(ReadBytes(again / entry) == ReadBytes(Dir() / entry)) << entry;
    fs::remove_all(again);
}

TEST(Generator, FailsNamingTheFileWhenTheFolderCannotBeMade) {
    const fs::path blocker = FreshFolder("blocker");
    // FreshFolder left this path free, so a regular file can take it, and no folder can then be
    // made beneath it.
    std::ofstream(blocker) << "a file where the output folder should go";
    try {
        sfx::Generate(blocker / "assets", 2);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr((blocker / "assets").string()));
    }
    // remove_all also deletes a single file.
    fs::remove_all(blocker);
}

}  // namespace
