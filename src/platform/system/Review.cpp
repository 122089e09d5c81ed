/*
 * Checks a configured store link and later opens it, each step answering through a promise. Both
 * methods validate within the call but settle through Later. The ReviewInfo a request resolves
 * with carries its link to the launch.
 */
#include "platform/system/Review.h"

#include "platform/MainThread.h"
#include "platform/system/App.h"

namespace engine::review {
namespace {

// Settles on the next main-thread turn: callers attach their handlers first, as with an SDK.
template <class T, class Settle>
void Later(const Promise<T>& promise, Settle settle) {
    PostToMainThread([promise, settle] { settle(promise); });
}

template <class T>
void RejectLater(const Promise<T>& promise, ReviewErrorCode code) {
    Later(promise, [code](const Promise<T>& p) { p.RejectWith(ReviewError(code)); });
}

}  // namespace

std::string ToString(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoStoreLink: return "NoStoreLink";
        case ReviewErrorCode::InvalidStoreLink: return "InvalidStoreLink";
        case ReviewErrorCode::LaunchFailed: return "LaunchFailed";
    }
    // Reached only by a value cast from outside the enumerators.
    return "Unknown";
}

ReviewError::ReviewError(ReviewErrorCode code) : std::runtime_error(ToString(code)), code_(code) {}

std::optional<ReviewErrorCode> ErrorCodeOf(const Error& error) {
    // Rethrowing a null exception pointer is undefined, so an absent error leaves here.
    if (!error) return std::nullopt;
    try {
        // Rethrowing lets the catch clauses sort the stored exception by type.
        std::rethrow_exception(error);
    } catch (const ReviewError& e) {
        return e.Code();
    } catch (...) {
        return std::nullopt;
    }
}

ReviewManager::ReviewManager(LinkSource link, Opener opener)
    : link_(std::move(link)), opener_(opener ? std::move(opener) : Opener(&app::OpenUrl)) {}

Promise<ReviewInfo> ReviewManager::RequestReviewFlow() const {
    Promise<ReviewInfo> request;
    // An unset link source counts as an empty link and ends in NoStoreLink.
    const std::string link = link_ ? link_() : std::string();
    if (link.empty()) RejectLater(request, ReviewErrorCode::NoStoreLink);
    else if (!app::IsOpenableUrl(link)) RejectLater(request, ReviewErrorCode::InvalidStoreLink);
    else Later(request, [link](const Promise<ReviewInfo>& p) { p.Resolve(ReviewInfo{link}); });
    return request;
}

Promise<void> ReviewManager::LaunchReviewFlow(const ReviewInfo& info) const {
    Promise<void> launch;
    // Checked again, since callers can fill a ReviewInfo themselves and a custom opener may not
    // check.
    if (!app::IsOpenableUrl(info.storeLink)) {
        RejectLater(launch, ReviewErrorCode::InvalidStoreLink);
        return launch;
    }
    // Copies the opener and link instead of capturing this, so the manager may be destroyed before
    // the task runs.
    Later(launch, [opener = opener_, link = info.storeLink](const Promise<void>& p) {
        if (opener(link)) p.Resolve();
        else p.RejectWith(ReviewError(ReviewErrorCode::LaunchFailed));
    });
    return launch;
}

}  // namespace engine::review
