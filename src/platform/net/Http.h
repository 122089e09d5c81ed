#pragma once
// One blocking HTTP(S) exchange with a hard time limit and a cap on the answer's size. Safe to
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
    // For connecting, for each wait on the peer and for the whole answer.
    std::chrono::milliseconds timeout{5000};
    std::size_t maxBodyBytes = 1 << 20;
};

enum class HttpFailure {
    None,        // an answer arrived (any status)
    BadRequest,  // the address or a header value is unusable; nothing was sent
    Connection,  // refused, unreachable, unknown host, or lost half-way
    Timeout,     // no complete answer within the time limit
    TooLarge,    // the answer's body passed maxBodyBytes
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

// Runs the exchange. `cancelled`, when given, is polled while the answer streams in.
HttpResponse Perform(const HttpRequest& request, const std::atomic<bool>* cancelled = nullptr);

}  // namespace engine::net
