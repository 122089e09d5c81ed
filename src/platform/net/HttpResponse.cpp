// What the desktop's and the browser's exchanges share.
#include "platform/net/Http.h"

namespace engine::net {

// The match is exact, so "content-type" finds a header and "Content-Type" does not. A header
// present with an empty value gives an empty string, not nullopt.
std::optional<std::string> HttpResponse::Header(const std::string& lowerCaseName) const {
    const auto it = headers.find(lowerCaseName);
    if (it == headers.end()) return std::nullopt;
    return it->second;
}

std::string FailureName(HttpFailure failure) {
    switch (failure) {
        case HttpFailure::None: return "None";
        case HttpFailure::BadRequest: return "BadRequest";
        case HttpFailure::Connection: return "Connection";
        case HttpFailure::Timeout: return "Timeout";
        case HttpFailure::TooLarge: return "TooLarge";
        case HttpFailure::Tls: return "Tls";
        case HttpFailure::Cancelled: return "Cancelled";
    }
    // Reached only by a value outside the enumerators; without a default label, compilers can warn
    // when a new one lacks its case.
    return "Unknown";
}

}  // namespace engine::net
