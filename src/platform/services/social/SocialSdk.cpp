/*
 * Starts the social layer once and records its start and each later activation. Init queues its
 * callback and posts a single FinishInit for the main thread; once started, it runs the callback
 * at once. ActivateApp counts only after that.
 */
#include "platform/services/social/SocialSdk.h"

#include <memory>

#include "platform/Log.h"
#include "platform/MainThread.h"

namespace engine::social {
namespace {

std::unique_ptr<SocialSdk>& SharedSlot() {
    static auto sdk = std::make_unique<SocialSdk>();
    return sdk;
}

}  // namespace

void SocialSdk::Init(std::function<void()> done) {
    if (done) waiting_.push_back(std::move(done));
    if (initialized_) {
        FinishInit();
        return;
    }
    if (initializing_) return;
    initializing_ = true;
    // An instance gone before the next frame gets no answer.
    PostToMainThread([this, alive = std::weak_ptr<int>(alive_)] {
        if (alive.lock()) FinishInit();
    });
}

void SocialSdk::FinishInit() {
    if (!initialized_) file_.Append("initialized", {});
    initialized_ = true;
    initializing_ = false;
    // Moved out before the calls, because a callback may call Init again. That appends to
    // `waiting_` and runs FinishInit inside this loop, which would otherwise change the list being
    // walked.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& done : waiting) done();
}

void SocialSdk::ActivateApp() {
    if (!initialized_) {
        log::Error("The social layer was told of an activation before it started");
        return;
    }
    ++activations_;
    file_.Append("app_activated", {{"params", {{"count", activations_}}}});
}

SocialSdk& SocialSdk::Shared() { return *SharedSlot(); }

void SocialSdk::ResetSharedForTests() { SharedSlot() = std::make_unique<SocialSdk>(); }

}  // namespace engine::social
