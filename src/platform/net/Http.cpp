#include "platform/net/Http.h"

// A system header: its own warnings stay out of the build. The pkg-config defines that fix its
// class layout come with the PkgConfig::HTTPLIB target.
#include <httplib.h>

#include <cctype>

#include "platform/net/Url.h"

namespace engine::net {
namespace {

using SteadyClock = std::chrono::steady_clock;

HttpResponse Fail(HttpFailure failure, std::string error) {
    HttpResponse response;
    response.failure = failure;
    response.error = std::move(error);
    return response;
}

bool BreaksHeader(const std::string& value) { return value.find_first_of(std::string("\r\n\0", 3)) != std::string::npos; }

std::string Seconds(std::chrono::milliseconds duration) {
    const auto ms = duration.count();
    return std::to_string(ms / 1000) + "." + std::to_string(ms % 1000 / 100) + " s";
}

// One exchange in flight: what we cut short ourselves, and the answer as it streams in.
class Exchange {
public:
    Exchange(const HttpRequest& request, const std::atomic<bool>* cancelled)
        : request_(request), cancelled_(cancelled), started_(SteadyClock::now()) {}

    HttpResponse Run(const Url& url);

private:
    bool KeepGoing() {
        if (cancelled_ && cancelled_->load()) failure_ = HttpFailure::Cancelled;
        else if (SteadyClock::now() - started_ > request_.timeout) failure_ = HttpFailure::Timeout;
        return failure_ == HttpFailure::None;
    }
    bool OnHead(const httplib::Response& head);
    bool OnBody(const char* data, std::size_t size);
    httplib::Request Build(const Url& url);
    HttpResponse Outcome(const httplib::Result& result);

    const HttpRequest& request_;
    const std::atomic<bool>* cancelled_;
    SteadyClock::time_point started_;
    HttpFailure failure_ = HttpFailure::None;  // set when we stopped the transfer
    HttpResponse response_;
};

bool Exchange::OnHead(const httplib::Response& head) {
    response_.status = head.status;
    for (const auto& [name, value] : head.headers) {
        std::string lower = name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        response_.headers.emplace(std::move(lower), value);
    }
    if (head.has_header("Content-Length") &&
        head.get_header_value<std::uint64_t>("Content-Length") > request_.maxBodyBytes) {
        failure_ = HttpFailure::TooLarge;
        return false;
    }
    return KeepGoing();
}

bool Exchange::OnBody(const char* data, std::size_t size) {
    if (!KeepGoing()) return false;
    if (response_.body.size() + size > request_.maxBodyBytes) {
        failure_ = HttpFailure::TooLarge;
        return false;
    }
    response_.body.append(data, size);
    return true;
}

httplib::Request Exchange::Build(const Url& url) {
    httplib::Request req;
    req.method = request_.method;
    req.path = url.target;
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

HttpResponse Exchange::Outcome(const httplib::Result& result) {
    const httplib::Error error = result.error();
    const bool late = SteadyClock::now() - started_ >= request_.timeout;
    if (error != httplib::Error::Success && cancelled_ && cancelled_->load()) return Fail(HttpFailure::Cancelled, "cancelled");
    switch (error) {
        case httplib::Error::Success:
            // Not every answer passes the head handler (one without a body may not).
            if (response_.status == 0) OnHead(*result);
            return std::move(response_);
        case httplib::Error::Canceled:
            if (failure_ == HttpFailure::TooLarge)
                return Fail(failure_, "the answer is larger than " + std::to_string(request_.maxBodyBytes) + " bytes");
            if (failure_ == HttpFailure::Timeout) return Fail(failure_, "no complete answer within " + Seconds(request_.timeout));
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

HttpResponse Exchange::Run(const Url& url) {
    httplib::Client client(url.Origin());
    if (!client.is_valid()) return Fail(HttpFailure::BadRequest, "the client cannot be set up for " + url.ForLog());
    client.set_connection_timeout(request_.timeout);
    client.set_read_timeout(request_.timeout);
    client.set_write_timeout(request_.timeout);
    client.set_follow_location(false);
    client.set_keep_alive(false);
    client.enable_server_certificate_verification(true);
    return Outcome(client.send(Build(url)));
}

}  // namespace

HttpResponse Perform(const HttpRequest& request, const std::atomic<bool>* cancelled) {
    std::string why;
    const auto url = ParseUrl(request.url, &why);
    if (!url) return Fail(HttpFailure::BadRequest, why);
    if (request.method != "GET" && request.method != "PUT")
        return Fail(HttpFailure::BadRequest, "unsupported method " + request.method);
    if (BreaksHeader(request.bearerToken) || BreaksHeader(request.contentType))
        return Fail(HttpFailure::BadRequest, "a header value holds a line break");
    if (cancelled && cancelled->load()) return Fail(HttpFailure::Cancelled, "cancelled");
    return Exchange(request, cancelled).Run(*url);
}

}  // namespace engine::net
