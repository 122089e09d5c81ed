#pragma once
// Test peers on 127.0.0.1 only: an HTTP server on a free port, running in its own thread and
// stopped at teardown; a socket that listens but never accepts; a port nobody listens on.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

namespace nf::test {

class LoopbackServer {
public:
    using Routes = std::function<void(httplib::Server&, LoopbackServer&)>;

    explicit LoopbackServer(const Routes& routes) {
        routes(server_, *this);
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("no free loopback port");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        stopping_ = true;
        server_.stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return port_; }
    std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // A slow handler's wait, cut short at teardown so the suite never waits for it.
    void Stall(std::chrono::milliseconds duration) const {
        const auto end = std::chrono::steady_clock::now() + duration;
        while (!stopping_ && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    std::atomic<int> requests{0};

private:
    httplib::Server server_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// A socket bound to a loopback port and listening, that never accepts: connecting works
// (the kernel completes it), and then nothing ever answers.
class SilentSocket {
public:
    SilentSocket() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd_ < 0 || ::bind(fd_, Address(address), sizeof address) != 0 || ::listen(fd_, 8) != 0)
            throw std::runtime_error("cannot open a silent loopback socket");
        socklen_t size = sizeof address;
        ::getsockname(fd_, Address(address), &size);
        port_ = ntohs(address.sin_port);
    }
    ~SilentSocket() { ::close(fd_); }
    SilentSocket(const SilentSocket&) = delete;
    SilentSocket& operator=(const SilentSocket&) = delete;

    int Port() const { return port_; }
    int Fd() const { return fd_; }
    std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    static sockaddr* Address(sockaddr_in& address) { return reinterpret_cast<sockaddr*>(&address); }

private:
    int fd_;
    int port_ = 0;
};

// A loopback address where nothing listens: a port taken and released again.
inline std::string ClosedPortUrl(const std::string& path = "/") {
    int port = 0;
    {
        SilentSocket probe;
        port = probe.Port();
    }
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

}  // namespace nf::test

namespace nf::test {

// A peer on 127.0.0.1 that speaks whatever its script writes: each accepted connection runs
// `script(fd, stopping)` on the peer's thread, one connection at a time. For peers no real
// server would be: heads that trickle or never end, silence after the request.
class ScriptedPeer {
public:
    using Script = std::function<void(int fd, const std::atomic<bool>& stopping)>;

    explicit ScriptedPeer(Script script) : script_(std::move(script)) {
        thread_ = std::thread([this] { Serve(); });
    }
    ~ScriptedPeer() {
        stopping_ = true;
        ::shutdown(listener_.Fd(), SHUT_RDWR);
        thread_.join();
    }
    ScriptedPeer(const ScriptedPeer&) = delete;
    ScriptedPeer& operator=(const ScriptedPeer&) = delete;

    std::string Url(const std::string& path = "/") const { return listener_.Url(path); }

    // Writes all of `text`; false once the other side is gone or the peer is stopping.
    static bool Send(int fd, const std::string& text, const std::atomic<bool>& stopping) {
        std::size_t sent = 0;
        while (sent < text.size() && !stopping) {
            const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) continue;  // full: look at `stopping` again
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return sent == text.size();
    }
    // Reads until the end of a request head (or the connection ends).
    static void ReadHead(int fd) {
        std::string head;
        char buffer[1024];
        while (head.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            head.append(buffer, static_cast<std::size_t>(n));
        }
    }

    // Scripts of the usual hostile peers.
    // The status line, then one header line after another, without end.
    static void TrickleHead(int fd, const std::atomic<bool>& stopping) {
        ReadHead(fd);
        if (!Send(fd, "HTTP/1.1 200 OK\r\n", stopping)) return;
        while (Send(fd, "X-Slow: 1\r\n", stopping)) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Reads the request and never answers.
    static void SilentAfterRequest(int fd, const std::atomic<bool>& stopping) {
        ReadHead(fd);
        while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    std::atomic<int> connections{0};

private:
    void Serve() {
        while (!stopping_) {
            const int fd = ::accept(listener_.Fd(), nullptr, nullptr);
            if (fd < 0) return;
            ++connections;
            timeval wait{0, 200 * 1000};  // a script's reads never outlive the teardown for long
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
            ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
            script_(fd, stopping_);
            ::close(fd);
        }
    }

    Script script_;
    SilentSocket listener_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace nf::test
