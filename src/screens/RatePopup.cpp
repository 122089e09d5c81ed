/*
 * Runs the platform's review flow as a routine and resolves the model's promise on every ending.
 * Rate locks the popup and starts AsyncRate, which requests the review, launches it and then calls
 * Finish; Cancel goes to Finish directly. Failures are logged and end the flow like a success, so
 * the player isn't held up by them.
 */
#include "screens/RatePopup.h"

#include "config/ConfigModule.h"
#include "framework/Screens.h"
#include "framework/Log.h"
#include "platform/GameObject.h"
#include "platform/system/Review.h"
#include "services/Analytics.h"

namespace nf {
namespace {

std::string StoreLink() { return Config::Data().updateLinks.Get(GameUtils::GetCurrentPlatform(), std::string()); }

void LogReviewError(const engine::Error& error) {
    const auto code = engine::review::ErrorCodeOf(error);
    Log::Error(code ? engine::review::ToString(*code) : engine::ErrorText(error));
}

// Waits for either outcome, so a rejection is left for the routine to examine with IsRejected. The
// predicate holds its own copy of the promise.
template <class T>
engine::WaitUntil Settled(const engine::Promise<T>& promise) {
    return engine::WaitUntil{[promise] { return !promise.IsPending(); }};
}

}  // namespace

RatePopup::RatePopup() = default;
RatePopup::~RatePopup() = default;

void RatePopup::Awake() { Review(); }

engine::review::ReviewManager& RatePopup::Review() {
    // Created on first use and then kept, so Awake and AsyncRate share one manager.
    if (!review_) review_ = std::make_unique<engine::review::ReviewManager>(&StoreLink);
    return *review_;
}

void RatePopup::Populate() {
    locked = false;
    if (buttons) buttons->SetActive(true);
    if (loading) loading->SetActive(false);
}

void RatePopup::Rate() {
    if (locked) return;
    Analytics::Report("like");
    if (buttons) buttons->SetActive(false);
    if (loading) loading->SetActive(true);
    // While set, further taps on Rate or Cancel are ignored; Populate is what clears it.
    locked = true;
    StartRoutine(AsyncRate());
}

void RatePopup::Cancel() {
    if (locked) return;
    Analytics::Report("dislike");
    Finish();
}

engine::Routine RatePopup::AsyncRate() {
    const engine::Promise<engine::review::ReviewInfo> request = Review().RequestReviewFlow();
    co_await Settled(request);
    if (request.IsRejected()) {
        LogReviewError(request.GetError());
        Finish();
        co_return;
    }
    // Value is read only here, after the wait and the rejection check have left fulfilment as the
    // one remaining state.
    const engine::Promise<void> launch = Review().LaunchReviewFlow(request.Value());
    co_await Settled(launch);
    if (launch.IsRejected()) LogReviewError(launch.GetError());
    Finish();
}

// Also from OnDestroy: a model of another type is simply not a promise to resolve, never a throw.
void RatePopup::ResolveModel() {
    const auto* promise = std::any_cast<engine::Promise<void>>(&GetModelObject());
    // Finish, OnDisable and OnDestroy may all arrive here for the same promise; the pending check
    // lets only the first resolve it.
    if (promise && promise->IsPending()) promise->Resolve();
}

void RatePopup::Finish() {
    ResolveModel();
    Screens::Close(*this);
}

// Closed or destroyed some other way (its flow stops with it): the queue must not wait forever.
void RatePopup::OnDisable() { ResolveModel(); }

void RatePopup::OnDestroy() {
    ResolveModel();
    Common::OnDestroy();
}

}  // namespace nf
