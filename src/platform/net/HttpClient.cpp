// The HTTP client itself, on cpp-httplib (and through it OpenSSL and the compression
// libraries). It is built as a module of its own that Http.cpp loads on the first exchange, on
// the worker that runs it: linked into the program, those libraries were loaded, linked and
// started before main in every run, most of which never speak HTTP.
#include "platform/net/HttpClientModule.h"

// A system header: its own warnings stay out of the build. The pkg-config defines that fix its
// class layout come with the PkgConfig::HTTPLIB target.
#include <httplib.h>

#include <cctype>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/net/SocketCount.h"

namespace engine::net {
namespace {

using SteadyClock = std::chrono::steady_clock;

HttpResponse Fail(HttpFailure failure, std::string error) {
    HttpResponse response;
    response.failure = failure;
    response.error = std::move(error);
    return response;
}

std::string Seconds(std::chrono::milliseconds duration) {
    const auto ms = duration.count();
    return std::to_string(ms / 1000) + "." + std::to_string(ms % 1000 / 100) + " s";
}

// How often the watcher looks at the clock, the cancel flag and the bytes received.
constexpr auto kWatchInterval = std::chrono::milliseconds(10);
// What the wire may carry beyond head and body: chunk framing, TLS handshake and records.
constexpr std::uint64_t kWireSlack = 64 * 1024;

// One exchange in flight: what we cut short ourselves, and the answer as it streams in. The
// client's own timeouts restart with every byte, so a watcher beside it holds the deadline,
// the cancel flag and the byte budget from the first moment to the last, and ends the
// exchange by shutting its socket.
class Exchange {
public:
    Exchange(const HttpRequest& request, const std::atomic<bool>* cancelled)
        : request_(request), cancelled_(cancelled), started_(SteadyClock::now()) {}

    HttpResponse Run(const HttpTarget& url);

private:
    bool Stop(HttpFailure why) {
        HttpFailure none = HttpFailure::None;
        failure_.compare_exchange_strong(none, why);
        return false;
    }
    HttpFailure Due() const {
        if (cancelled_ && cancelled_->load()) return HttpFailure::Cancelled;
        if (SteadyClock::now() - started_ >= request_.timeout) return HttpFailure::Timeout;
        const auto received = BytesReceived(socket_.load());
        if (received && *received > kMaxHeaderBytes + request_.maxBodyBytes + kWireSlack) return HttpFailure::TooLarge;
        return HttpFailure::None;
    }
    bool KeepGoing() {
        if (const HttpFailure due = Due(); due != HttpFailure::None) return Stop(due);
        return failure_.load() == HttpFailure::None;
    }
    void Watch(httplib::Client& client);
    bool OnHead(const httplib::Response& head);
    bool OnBody(const char* data, std::size_t size);
    httplib::Request Build(const HttpTarget& url);
    HttpResponse Outcome(const httplib::Result& result);
    HttpResponse Failed(HttpFailure failure) const;

    const HttpRequest& request_;
    const std::atomic<bool>* cancelled_;
    SteadyClock::time_point started_;
    std::atomic<HttpFailure> failure_{HttpFailure::None};  // set when we stopped the transfer
    std::atomic<int> socket_{-1};
    std::string tooLarge_ = "the answer is larger than " + std::to_string(request_.maxBodyBytes) + " bytes";
    HttpResponse response_;
    std::mutex watchMutex_;
    std::condition_variable watchWake_;
    bool finished_ = false;
};

void Exchange::Watch(httplib::Client& client) {
    std::unique_lock lock(watchMutex_);
    while (!watchWake_.wait_for(lock, kWatchInterval, [this] { return finished_; })) {
        const HttpFailure due = Due();
        if (due == HttpFailure::None) continue;
        Stop(due);
        client.stop();  // under the lock: Run cannot end the exchange while the socket is shut
        return;
    }
}

bool Exchange::OnHead(const httplib::Response& head) {
    response_.status = head.status;
    std::size_t headBytes = 0;
    for (const auto& [name, value] : head.headers) headBytes += name.size() + value.size() + 4;
    if (head.headers.size() > kMaxHeaderCount || headBytes > kMaxHeaderBytes) {
        tooLarge_ = "the answer's head passes " + std::to_string(kMaxHeaderCount) + " headers or " +
                    std::to_string(kMaxHeaderBytes) + " bytes";
        return Stop(HttpFailure::TooLarge);
    }
    for (const auto& [name, value] : head.headers) {
        std::string lower = name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        response_.headers.emplace(std::move(lower), value);
    }
    if (head.has_header("Content-Length") &&
        head.get_header_value<std::uint64_t>("Content-Length") > request_.maxBodyBytes)
        return Stop(HttpFailure::TooLarge);
    return KeepGoing();
}

bool Exchange::OnBody(const char* data, std::size_t size) {
    if (!KeepGoing()) return false;
    if (response_.body.size() + size > request_.maxBodyBytes) return Stop(HttpFailure::TooLarge);
    response_.body.append(data, size);
    return true;
}

httplib::Request Exchange::Build(const HttpTarget& url) {
    httplib::Request req;
    req.method = request_.method;
    req.path = url.path;
    if (!request_.bearerToken.empty()) req.headers.emplace("Authorization", "Bearer " + request_.bearerToken);
    if (request_.method == "PUT") {
        req.body = request_.body;
        req.headers.emplace("Content-Type", request_.contentType.empty() ? "text/plain" : request_.contentType);
    }
    req.response_handler = [this](const httplib::Response& head) { return OnHead(head); };
    req.content_receiver = [this](const char* data, std::size_t size, std::uint64_t, std::uint64_t) {
        return OnBody(data, size);
    };
    return req;
}

HttpResponse Exchange::Failed(HttpFailure failure) const {
    switch (failure) {
        case HttpFailure::TooLarge: return Fail(failure, tooLarge_);
        case HttpFailure::Timeout: return Fail(failure, "no answer within " + Seconds(request_.timeout));
        default: return Fail(HttpFailure::Cancelled, "cancelled");
    }
}

HttpResponse Exchange::Outcome(const httplib::Result& result) {
    const httplib::Error error = result.error();
    const bool late = SteadyClock::now() - started_ >= request_.timeout;
    if (error != httplib::Error::Success && cancelled_ && cancelled_->load()) return Fail(HttpFailure::Cancelled, "cancelled");
    if (error != httplib::Error::Success && failure_.load() != HttpFailure::None) return Failed(failure_.load());
    switch (error) {
        case httplib::Error::Success:
            // Not every answer passes the head handler (one without a body may not).
            if (response_.status == 0 && !OnHead(*result)) return Failed(failure_.load());
            return std::move(response_);
        case httplib::Error::Canceled:
            return Fail(HttpFailure::Cancelled, "cancelled");
        case httplib::Error::ConnectionTimeout:
            return Fail(HttpFailure::Timeout, "no connection within " + Seconds(request_.timeout));
        case httplib::Error::Read:
        case httplib::Error::Write:
            if (late) return Fail(HttpFailure::Timeout, "no answer within " + Seconds(request_.timeout));
            return Fail(HttpFailure::Connection, "the connection was lost (" + httplib::to_string(error) + ")");
        case httplib::Error::SSLServerVerification:
            return Fail(HttpFailure::Tls, "the server's certificate failed verification");
        case httplib::Error::SSLConnection:
        case httplib::Error::SSLLoadingCerts:
            return Fail(HttpFailure::Tls, "secure connection failed (" + httplib::to_string(error) + ")");
        default:
            return Fail(HttpFailure::Connection, "cannot connect (" + httplib::to_string(error) + ")");
    }
}

HttpResponse Exchange::Run(const HttpTarget& url) {
    httplib::Client client(url.origin);
    if (!client.is_valid()) return Fail(HttpFailure::BadRequest, "the client cannot be set up for " + url.forLog);
    client.set_connection_timeout(request_.timeout);
    client.set_read_timeout(request_.timeout);
    client.set_write_timeout(request_.timeout);
    client.set_follow_location(false);
    client.set_keep_alive(false);
    client.enable_server_certificate_verification(true);
    client.set_socket_options([this](socket_t sock) {
        httplib::default_socket_options(sock);
        socket_ = sock;
    });
    std::thread watcher([this, &client] { Watch(client); });
    httplib::Result result = client.send(Build(url));
    {
        std::lock_guard lock(watchMutex_);
        finished_ = true;
        socket_ = -1;
    }
    watchWake_.notify_all();
    watcher.join();
    return Outcome(result);
}

}  // namespace
}  // namespace engine::net

extern "C" void nf_http_exchange(const engine::net::HttpRequest& request, const engine::net::HttpTarget& target,
                                 const std::atomic<bool>* cancelled, engine::net::HttpResponse& answer) {
    answer = engine::net::Exchange(request, cancelled).Run(target);
}
