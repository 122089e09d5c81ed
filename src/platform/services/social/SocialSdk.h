#pragma once
// The social layer: started once, then told each time the application comes to the front.
// Both are recorded as JSON lines in the data folder. Main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "platform/services/analytics/JsonLines.h"

namespace engine::social {

class SocialSdk {
public:
    static constexpr const char* kFileName = "social-events.jsonl";

    explicit SocialSdk(std::string fileName = kFileName) : file_(std::move(fileName)) {}
    SocialSdk(const SocialSdk&) = delete;
    SocialSdk& operator=(const SocialSdk&) = delete;

    bool IsInitialized() const { return initialized_; }
    // Ready at the start of the next frame; every `done` given meanwhile runs then, in order.
    void Init(std::function<void()> done);
    // Records that the application came to the front; ignored (and logged) before Init ended.
    void ActivateApp();
    int Activations() const { return activations_; }

    // The process's instance.
    static SocialSdk& Shared();
    static void ResetSharedForTests();

private:
    void FinishInit();

    analytics::JsonLinesFile file_;
    bool initialized_ = false;
    bool initializing_ = false;
    std::vector<std::function<void()>> waiting_;
    int activations_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine::social
