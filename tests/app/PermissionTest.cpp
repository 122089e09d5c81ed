// A profile the player may not read (another user's file) is not a damaged one: the game,
// run as an unprivileged user, says what is wrong and neither moves the file aside nor saves
// over it, through start-up, the autosaves and the quit.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;
const std::string kProfile = R"({"world": 12})";

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the game headless as nobody in `folder` and returns its exit status.
int PlayAsNobody(const fs::path& folder) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const std::string out = (folder / "run.out").string();
        std::freopen(out.c_str(), "w", stdout);
        std::freopen(out.c_str(), "a", stderr);
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNoGroup) != 0 || ::setuid(kNobody) != 0) ::_exit(126);
        ::setenv("NF_ASSETS_DIR", NF_BUILD_ASSETS_DIR, 1);
        ::setenv("HOME", folder.c_str(), 1);
        const std::string dir = folder.string();
        ::execl(NF_GAME_BINARY, NF_GAME_BINARY, "--headless", "--dev", "--seconds", "130", "--seed", "1", "--data-dir",
                dir.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

TEST(PermissionTest, AProfileThePlayerMayNotReadIsReportedAndLeftAsItIs) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to play as another user";
    const fs::path folder = fs::temp_directory_path() / ("nf-permission-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The folder is the player's, so nothing but the game's own care keeps the file safe.
    ASSERT_EQ(::chown(folder.c_str(), kNobody, kNoGroup), 0);
    const fs::path profile = folder / "profile.json";
    std::ofstream(profile) << kProfile;
    fs::permissions(profile, fs::perms::owner_read | fs::perms::owner_write);

    const int status = PlayAsNobody(folder);
    const std::string output = ReadAll(folder / "run.out");
    ASSERT_TRUE(WIFEXITED(status)) << output;
    ASSERT_EQ(WEXITSTATUS(status), 0) << output;

    EXPECT_NE(output.find("Cannot read profile.json (Permission denied)"), std::string::npos) << output;
    EXPECT_NE(output.find("Not saved: profile.json cannot be read"), std::string::npos) << "each save says why";
    EXPECT_EQ(output.find("Saved local profile"), std::string::npos);
    EXPECT_EQ(ReadAll(profile), kProfile);
    struct stat info {};
    ASSERT_EQ(::stat(profile.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 0u) << "still the same file";
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find("profile.json."), std::string::npos) << name << ": nothing moved aside or beside it";
    }
    fs::remove_all(folder);
}

}  // namespace
