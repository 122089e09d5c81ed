// The program killed (SIGKILL) at random moments while the bot plays and autosaves: after
// every kill the saved profile loads, and no progress is lost beyond the last save. The kill
// count is NF_KILLS (default 12); `make soak` runs many hundreds.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "profile/ProfileData.h"
#include "values/JsonFwd.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Starts the game playing headless in `folder`; its output goes to a file there.
pid_t StartPlaying(const fs::path& folder, int seed) {
    std::fflush(nullptr);  // the child must not print the parent's buffered lines again
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    const std::string out = (folder / "run.out").string();
    std::freopen(out.c_str(), "a", stdout);
    std::freopen(out.c_str(), "a", stderr);
    ::setenv("NF_ASSETS_DIR", NF_BUILD_ASSETS_DIR, 1);
    const std::string seedText = std::to_string(seed), dir = folder.string();
    ::execl(NF_GAME_BINARY, NF_GAME_BINARY, "--headless", "--autoplay", "--dev", "--seconds", "100000", "--seed",
            seedText.c_str(), "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
}

struct Progress {
    double exp = 0;
    double updatedAt = 0;
};

// What the folder's profile holds; fails the test when neither the file nor its backup loads.
Progress Loaded(const fs::path& folder) {
    for (const char* name : {"profile.json", "profile.json.bak"}) {
        if (!fs::exists(folder / name)) continue;
        try {
            const nf::ProfileData profile = nf::ParseProfileText(ReadAll(folder / name));
            return {profile[nf::EntityId::Exp], profile.updatedAt};
        } catch (const std::exception& e) {
            ADD_FAILURE() << name << " does not load: " << e.what();
        }
    }
    return {};
}

TEST(CrashSafetyTest, KilledAtRandomWhileSavingTheProfileAlwaysLoadsWithNothingLost) {
    const int kills = std::getenv("NF_KILLS") ? std::atoi(std::getenv("NF_KILLS")) : 12;
    const fs::path folder = fs::temp_directory_path() / ("nf-kill-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::mt19937 random(20261225);
    // ms after the run's first save: up to about two autosaves of play in a debug build.
    std::uniform_int_distribution<int> wait(0, 2000);
    Progress last;
    int saved = 0;
    for (int i = 0; i < kills; ++i) {
        const fs::path file = folder / "profile.json";
        std::error_code ec;
        const auto before = fs::last_write_time(file, ec);
        const pid_t game = StartPlaying(folder, i + 1);
        // However slow the build (sanitizers), the kill falls while this run plays and saves.
        const auto end = std::chrono::steady_clock::now() + 60s;
        while (std::chrono::steady_clock::now() < end && fs::last_write_time(file, ec) == before)
            std::this_thread::sleep_for(5ms);
        std::this_thread::sleep_for(std::chrono::milliseconds(wait(random)));
        ::kill(game, SIGKILL);
        int status = 0;
        ::waitpid(game, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "run " << i << " ended by itself (see " << (folder / "run.out") << ")";
        const Progress now = Loaded(folder);
        if (now.updatedAt > 0) ++saved;
        // Each run starts from the last save, so what is saved never goes back.
        EXPECT_GE(now.exp, last.exp) << "after kill " << i;
        last = now;
    }
    std::printf("%d kills, %d left a saved profile, experience %.0f\n", kills, saved, last.exp);
    EXPECT_GT(saved, 0) << "no run lived long enough to save";
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
    fs::remove_all(folder);
}

}  // namespace
