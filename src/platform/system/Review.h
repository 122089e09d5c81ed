#pragma once
// The in-app review flow. A desktop has no store review sheet, so "request" checks that a store
// link is configured and openable, and "launch" opens that link with the desktop's opener.
// Both answer through promises on a later main-thread turn, as a store's review SDK would;
// failures reject with a ReviewError that names its code.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/Promise.h"

namespace engine::review {

enum class ReviewErrorCode { NoStoreLink, InvalidStoreLink, LaunchFailed };

// The code's name ("NoStoreLink"), for logs.
std::string ToString(ReviewErrorCode code);

class ReviewError : public std::runtime_error {
public:
    explicit ReviewError(ReviewErrorCode code);
    ReviewErrorCode Code() const { return code_; }

private:
    ReviewErrorCode code_;
};

// The code a rejection carries; none when its error is not a ReviewError (or absent).
std::optional<ReviewErrorCode> ErrorCodeOf(const Error& error);

// What a granted request hands to the launch.
struct ReviewInfo {
    std::string storeLink;
};

class ReviewManager {
public:
    using LinkSource = std::function<std::string()>;
    using Opener = std::function<bool(const std::string& url)>;

    // The link is read at each request, so a newer configuration is followed. An empty opener
    // opens through app::OpenUrl (http and https only, never a shell).
    explicit ReviewManager(LinkSource link, Opener opener = {});

    Promise<ReviewInfo> RequestReviewFlow() const;
    Promise<void> LaunchReviewFlow(const ReviewInfo& info) const;

private:
    LinkSource link_;
    Opener opener_;
};

}  // namespace engine::review
