#pragma once
// The RemoteProfile module on the real host with Config, Profile and AutoSave, a cloud folder
// of its own or a loopback endpoint, and the module's statics emptied before and after.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "../platform/net/LoopbackServer.h"
#include "ProfileHostFixture.h"
#include "profile/Leaderboard.h"
#include "profile/PlayCloudDataManager.h"
#include "profile/RemoteProfile.h"

namespace nf::test {

class RemoteProfileTest : public ProfileHostTest {
protected:
    static constexpr auto kTimeout = std::chrono::milliseconds(300);

    RemoteProfileTest() {
        RemoteProfile::ResetForTests();
        Leaderboard::ResetForTests();
        RemoveCloudFolder();
    }
    ~RemoteProfileTest() override {
        RemoteProfile::ResetForTests();
        Leaderboard::ResetForTests();
        RemoveCloudFolder();
    }
    // An abandoned save may still be writing its temporary file: the folder goes all the same.
    void RemoveCloudFolder() const {
        std::error_code ec;
        for (int attempt = 0; attempt < 50 && std::filesystem::exists(cloudFolder, ec); ++attempt) {
            std::filesystem::remove_all(cloudFolder, ec);
            if (ec) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    engine::net::ServiceSettings Settings(const std::string& target, bool dev = false) const {
        engine::net::ServiceSettings settings;
        settings.cloudTarget = target;
        settings.cloudToken = token;
        settings.dev = dev;
        settings.requestTimeout = kTimeout;
        return settings;
    }
    // The host with the cloud module, in the splash scene.
    void Init(const engine::net::ServiceSettings& settings) {
        StartInScene(Game::kSplashScene);
        RegisterConfigModule();
        RegisterProfileModules();
        RegisterRemoteProfileModule(settings);
        Game::Init();
    }
    // The host up to the end of the cloud sign-in and sync (or 10 s).
    void Start(const engine::net::ServiceSettings& settings) {
        Init(settings);
        ASSERT_TRUE(PumpUntil([] { return Game::Root()->IsActivated("AutoSave") && !RemoteProfile::Syncing(); }));
    }
    // Steps frames (each runs the main thread's tasks) until `done` or 10 s.
    bool PumpUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);  // generous: CI machines may be slow
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Frames for a short while, for checks that something does not happen.
    void Settle() {
        const auto end = std::chrono::steady_clock::now() + kTimeout;
        PumpUntil([&] { return std::chrono::steady_clock::now() > end; });
    }

    // A saved profile with this experience and world.
    static std::string ProfileWith(double exp, int world) {
        return "{\"world\": " + std::to_string(world) + ", \"resources\": {\"Exp\": " + std::to_string(exp) + "}}";
    }
    std::string CloudCopy() const {
        std::ifstream in(cloudFolder / PlayCloudDataManager::SLOT_NAME);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void WriteCloudCopy(const std::string& text) const {
        std::filesystem::create_directories(cloudFolder);
        std::ofstream(cloudFolder / PlayCloudDataManager::SLOT_NAME) << text;
    }
    bool LogMentions(const std::string& part) const {
        for (const auto& line : log.Texts())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    std::string token = "bearer-5ecret";
    std::filesystem::path cloudFolder = data.Path().parent_path() / (data.Path().filename().string() + "-cloud");
};

}  // namespace nf::test
