#pragma once
// The RemoteConfig module on the real host (see ModuleHostTest), with the Config module
// started, the application at 1.2.5 and the module's statics emptied before and after.
#include <any>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "../platform/net/LoopbackServer.h"
#include "ModuleHostFixture.h"
#include "config/RemoteConfig.h"
#include "framework/GameRoot.h"
#include "framework/Rx.h"

namespace nf::test {

class RemoteConfigTest : public ModuleHostTest {
protected:
    static constexpr auto kTimeout = std::chrono::milliseconds(300);
    static constexpr const char* kAppVersion = "1.2.5";

    RemoteConfigTest() {
        RemoteConfig::ResetForTests();
        ConfigData::requireMajorUpdate = false;
        SetApplicationVersion(kAppVersion);
    }
    ~RemoteConfigTest() override {
        RemoteConfig::ResetForTests();
        ConfigData::requireMajorUpdate = false;
    }

    // The host with the Config module (and stand-ins for the others).
    void StartConfig() {
        StartInScene(Game::kSplashScene);
        RegisterConfigModule();
        Game::Init();
        updateLinks = Rx::Subscribe(MessageId::AppUpdateRequired, [this](const std::any& payload) {
            published.push_back(std::any_cast<std::string>(payload));
        });
    }
    void PointAt(const std::string& url) {
        RemoteConfigOptions options;
        options.url = url;
        options.timeout = kTimeout;
        options.maxBodyBytes = 64 * 1024;
        RemoteConfig::Configure(options);
    }
    // Steps frames (the main thread's tasks run in each) until `promise` settles or 3 s pass.
    template <class T>
    void Await(const engine::Promise<T>& promise) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (promise.IsPending() && std::chrono::steady_clock::now() < end) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // A configuration text of this version, with a store link and one balance value.
    static std::string RemoteText(const std::string& version, int worldsInSegment = 5) {
        return R"({"version": ")" + version + R"(", "updateLinks": {"GooglePlay": "https://store.example/v)" + version +
               R"("}, "worldsInSegment": )" + std::to_string(worldsInSegment) + "}";
    }

    std::vector<std::string> published;  // AppUpdateRequired payloads
    Rx::Listener updateLinks;
};

}  // namespace nf::test
