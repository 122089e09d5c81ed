// Whatever a peer sends back: the bytes are served raw by a peer on 127.0.0.1 and read by the
// real client, then the answer's Retry-After and body are judged as the game does.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>

#include "Quiet.h"
#include "config/ConfigData.h"
#include "config/RemoteConfigService.h"
#include "platform/net/Http.h"
#include "values/JsonFwd.h"

namespace {

// One listening socket for the whole run.
int Listener(int& port) {
    static int fd = -1;
    static int bound = 0;
    if (fd < 0) {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd, 4);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        bound = ntohs(address.sin_port);
    }
    port = bound;
    return fd;
}

void Serve(int listener, const std::string& answer) {
    const int fd = ::accept(listener, nullptr, nullptr);
    if (fd < 0) return;
    char request[4096];
    (void)::recv(fd, request, sizeof request, 0);
    std::size_t sent = 0;
    while (sent < answer.size()) {
        const ssize_t n = ::send(fd, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string answer(reinterpret_cast<const char*>(data), size);
    const std::string* header = &answer;
    (void)nf::RetryAfterEnd(header, 1.7e9);  // the header value alone, as any text

    int port = 0;
    const int listener = Listener(port);
    std::thread peer(Serve, listener, answer);
    engine::net::HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(port) + "/config.json";
    request.timeout = std::chrono::milliseconds(500);
    request.maxBodyBytes = 64 * 1024;
    const auto response = engine::net::Perform(request);
    peer.join();
    if (!response.Answered()) return 0;
    const auto retryAfter = response.Header("retry-after");
    const double end = nf::RetryAfterEnd(retryAfter ? &*retryAfter : nullptr, 1.7e9);
    if (!(end >= 1.7e9)) __builtin_trap();  // never in the past, never NaN
    try {
        (void)nf::FromJsonText<nf::ConfigData>(response.body);
    } catch (const nf::JsonError&) {
    }
    return 0;
}
