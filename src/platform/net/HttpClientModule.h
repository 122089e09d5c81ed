#pragma once
// The seam between Http.cpp and the HTTP client module (HttpClient.cpp), which the program
// loads on its first exchange rather than at start. Both sides are built together, so C++
// types cross it as they are.
#include <atomic>
#include <string>

#include "platform/net/Http.h"

namespace engine::net {

// Where an exchange goes, from the checked address.
struct HttpTarget {
    std::string origin;  // scheme, host and port
    std::string path;    // path and query
    std::string forLog;  // the address as logs may show it
};

// The module's one entry: runs the exchange (the request is checked already) into `answer`.
using HttpExchangeCall = void (*)(const HttpRequest& request, const HttpTarget& target, const std::atomic<bool>* cancelled,
                                  HttpResponse& answer);
inline constexpr const char* kHttpExchangeSymbol = "nf_http_exchange";
inline constexpr const char* kHttpClientModuleFile = "libnf_http_client.so";

}  // namespace engine::net
