#pragma once
// One blocking HTTP(S) exchange with a hard deadline and caps on the answer's head and body. Safe to
// call from any thread; run it on a worker (SerialWorker) and hand the answer to the main
// thread. Redirects are not followed and certificates are always verified.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace engine::net {

struct HttpRequest {
    std::string method = "GET";  // GET or PUT
    std::string url;
    std::string body;         // PUT only
    std::string contentType;  // PUT only
    // Sent as "Authorization: Bearer ..."; never part of any text this layer produces.
    std::string bearerToken;
    // The wall-clock deadline of the whole exchange: connecting, sending, headers and body.
    std::chrono::milliseconds timeout{5000};
    std::size_t maxBodyBytes = 1 << 20;
};

// What an answer's head may hold; a peer that sends more is cut off.
constexpr std::size_t kMaxHeaderCount = 64;
constexpr std::size_t kMaxHeaderBytes = 32 * 1024;

enum class HttpFailure {
    None,        // an answer arrived (any status)
    BadRequest,  // the address or a header value is unusable; nothing was sent
    Connection,  // refused, unreachable, unknown host, or lost half-way
    Timeout,     // no complete answer within the time limit
    TooLarge,    // the answer's body passed maxBodyBytes, or its head the header caps
    Tls,         // the secure connection failed (certificate, handshake)
    Cancelled,   // the caller's flag was raised
};

struct HttpResponse {
    HttpFailure failure = HttpFailure::None;
    int status = 0;                             // the HTTP status when an answer arrived
    std::string body;                           // complete only when failure is None
    std::map<std::string, std::string> headers;  // names in lower case
    std::string error;                          // why it failed, for logs

    bool Answered() const { return failure == HttpFailure::None; }
    bool Succeeded() const { return Answered() && status >= 200 && status < 300; }
    std::optional<std::string> Header(const std::string& lowerCaseName) const;
};

std::string FailureName(HttpFailure failure);

// Runs the exchange. `cancelled`, when given, is watched from the start to the end: raised at
// any point (connecting, waiting for headers, reading the body), the exchange ends within
// about a tenth of a second.
HttpResponse Perform(const HttpRequest& request, const std::atomic<bool>* cancelled = nullptr);

}  // namespace engine::net
