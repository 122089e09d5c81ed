/*
 * Writes a configuration into a new temporary folder, forks, and runs nginx in the child on a free
 * loopback port. The constructor returns only once the port accepts connections, so a test can
 * send requests right away. Requests go to Url(), while Served() gives the matching path on disk
 * for looking at what the server stored. The destructor stops the child before it deletes the
 * folder, since nginx keeps its logs and temporary files there.
 */
#pragma once
// A real WebDAV server on 127.0.0.1: nginx with its dav module, started from a configuration
// of its own in a temporary folder and stopped at teardown. "/saves/" takes GET and PUT with
// the bearer token checked by the server; "/broken/" is a folder its worker cannot write, so
// every PUT there answers HTTP 500.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "../platform/net/LoopbackServer.h"

namespace nf::test {

// One object owns one child process and one folder, which is why it cannot be copied: a second
// destructor would signal the same process and delete the same files.
class NginxPeer {
public:
    // Looks only for the program file. Whether it was built with the dav module shows when it
    // reads the configuration.
    static bool Available() { return std::filesystem::exists(Binary()); }

    explicit NginxPeer(const std::string& token) {
        namespace fs = std::filesystem;
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/nf-webdav-XXXXXX";
        if (!::mkdtemp(pattern)) throw std::runtime_error("no folder for nginx");
        prefix_ = pattern;
        // Its worker runs as nobody: every folder it uses must be open to it.
        for (const char* sub : {"www/saves", "www/broken", "body", "proxy", "fastcgi", "uwsgi", "scgi"})
            fs::create_directories(prefix_ / sub);
        for (const char* sub : {"", "www", "www/saves", "body", "proxy", "fastcgi", "uwsgi", "scgi"})
            fs::permissions(prefix_ / sub, fs::perms::all);
        // mkdtemp makes the folder for its owner alone, which would shut the worker out of
        // everything below. Others may now read and enter it but not create files at the top.
        fs::permissions(prefix_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
        // The worker may enter and read this folder but not write to it, so a PUT with a good
        // token fails at the disk and not at the token check.
        fs::permissions(prefix_ / "www/broken", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
        {
            // Holding a socket for a moment yields a free port number. The inner block ends its
            // life before nginx starts, since nginx could not listen on a port still in use.
            SilentSocket probe;
            port_ = probe.Port();
        }
        // Must come after the port is chosen, because the file names it, and before the fork,
        // because the child reads it.
        WriteConfiguration(token);
        pid_ = ::fork();
        // In the child, execl replaces the test program and returns only on failure. _exit then
        // ends the child without running the exit handlers it shares with the test.
        if (pid_ == 0) {
            const std::string conf = (prefix_ / "nginx.conf").string();
            const std::string prefix = prefix_.string() + "/";
            ::execl(Binary(), Binary(), "-p", prefix.c_str(), "-c", conf.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        WaitUntilListening();
    }
    ~NginxPeer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            // waitpid returns 0 while the child still runs and collects it once it has ended, so
            // no zombie is left. After 5 s the child is killed outright, and the blocking wait
            // then collects it.
            while (::waitpid(pid_, nullptr, WNOHANG) == 0) {
                if (std::chrono::steady_clock::now() > end) {
                    ::kill(pid_, SIGKILL);
                    ::waitpid(pid_, nullptr, 0);
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        // The form with an error code keeps a failed deletion from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(prefix_, ec);
    }
    NginxPeer(const NginxPeer&) = delete;
    NginxPeer& operator=(const NginxPeer&) = delete;

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    std::filesystem::path Served(const std::string& path) const { return prefix_ / "www" / path; }
    // Gives an empty string when nginx has written no log yet, so it can be used in an error
    // message at any time.
    std::string ErrorLog() const {
        std::ifstream in(prefix_ / "error.log");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    static const char* Binary() { return "/usr/sbin/nginx"; }

    void WriteConfiguration(const std::string& token) const {
        const std::string p = prefix_.string();
        // The token goes into a quoted nginx string as it is, so it must not contain double
        // quotes, backslashes or dollar signs.
        const std::string check = "if ($http_authorization != \"Bearer " + token + "\") { return 401; }";
        // "daemon off" keeps nginx in the forked process, so `pid_` is the server itself and the
        // destructor's signal reaches it. All temporary paths are set because the built-in ones
        // lie outside this folder. The stream is a temporary object, so the file is complete and
        // closed when the statement ends.
        std::ofstream(prefix_ / "nginx.conf")
            << "daemon off;\nworker_processes 1;\npid " << p << "/nginx.pid;\nerror_log " << p << "/error.log;\n"
            << "events { worker_connections 32; }\n"
            << "http {\n  access_log " << p << "/access.log;\n"
            << "  client_body_temp_path " << p << "/body;\n  proxy_temp_path " << p << "/proxy;\n"
            << "  fastcgi_temp_path " << p << "/fastcgi;\n  uwsgi_temp_path " << p << "/uwsgi;\n"
            << "  scgi_temp_path " << p << "/scgi;\n"
            << "  server {\n    listen 127.0.0.1:" << port_ << ";\n    root " << p << "/www;\n"
            << "    location /saves/ { " << check << " dav_methods PUT; create_full_put_path on; }\n"
            << "    location /broken/ { " << check << " dav_methods PUT; }\n"
            << "  }\n}\n";
    }
    // Tries a connection every 20 ms for up to 5 s. A child that could not start nginx looks the
    // same as a slow one and ends in the exception, which carries the error log.
    void WaitUntilListening() const {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(static_cast<std::uint16_t>(port_));
            const bool up = ::connect(fd, SilentSocket::Address(address), sizeof address) == 0;
            ::close(fd);
            if (up) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        throw std::runtime_error("nginx did not start: " + ErrorLog());
    }

    std::filesystem::path prefix_;
    int port_ = 0;
    // Stays at -1 until the fork. The destructor signals only a positive value, because kill with
    // -1 would address every process it may signal.
    pid_t pid_ = -1;
};

}  // namespace nf::test
