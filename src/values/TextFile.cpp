#include "values/TextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/Log.h"

namespace nf {
namespace {

// The platform log, written in every build.
void WritePlatformLog(std::string_view line) { engine::log::Info(std::string(line)); }

std::string DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return std::string(xdg) + "/nebula-fleet";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::string(home) + "/.local/share/nebula-fleet";
    return "./nebula-fleet-data";
}

std::string& DataPathStorage() {
    static std::string path = DefaultDataPath();
    return path;
}

std::string PathOf(const std::string& filename) { return PersistentDataPath() + "/" + filename; }

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
    throw TextFileError(what + " " + path + ": " + std::strerror(error));
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char32_t Byte(const std::string& s, std::size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(s[i]));
}

std::string FromUtf16(const std::string& bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    const auto unit = [&](std::size_t i) -> char32_t {
        return bigEndian ? (Byte(bytes, i) << 8) | Byte(bytes, i + 1)
                         : (Byte(bytes, i + 1) << 8) | Byte(bytes, i);
    };
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        char32_t cp = unit(i);
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        AppendUtf8(out, cp);
    }
    if (bytes.size() % 2 != 0) AppendUtf8(out, 0xFFFD);
    return out;
}

std::string FromUtf32(const std::string& bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size() / 2);
    for (std::size_t i = 4; i + 3 < bytes.size(); i += 4) {
        const char32_t cp =
            bigEndian ? (Byte(bytes, i) << 24) | (Byte(bytes, i + 1) << 16) |
                            (Byte(bytes, i + 2) << 8) | Byte(bytes, i + 3)
                      : (Byte(bytes, i + 3) << 24) | (Byte(bytes, i + 2) << 16) |
                            (Byte(bytes, i + 1) << 8) | Byte(bytes, i);
        AppendUtf8(out, cp);
    }
    if (bytes.size() % 4 != 0) AppendUtf8(out, 0xFFFD);
    return out;
}

bool StartsWith(const std::string& s, std::string_view prefix) {
    return s.size() >= prefix.size() && std::string_view(s).substr(0, prefix.size()) == prefix;
}

// The file's bytes as UTF-8 text, by its byte-order mark (UTF-8 when there is none).
std::string DecodeText(std::string bytes) {
    using namespace std::string_view_literals;
    if (StartsWith(bytes, "\xEF\xBB\xBF"sv)) return bytes.substr(3);
    if (StartsWith(bytes, "\xFF\xFE\x00\x00"sv)) return FromUtf32(bytes, false);
    if (StartsWith(bytes, "\x00\x00\xFE\xFF"sv)) return FromUtf32(bytes, true);
    if (StartsWith(bytes, "\xFF\xFE"sv)) return FromUtf16(bytes, false);
    if (StartsWith(bytes, "\xFE\xFF"sv)) return FromUtf16(bytes, true);
    return bytes;
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

}  // namespace

const std::string& PersistentDataPath() { return DataPathStorage(); }

void SetPersistentDataPath(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    DataPathStorage() = std::move(folder);
}

std::string LoadTextFile(const std::string& filename) {
    const std::string path = PathOf(filename);
    WritePlatformLog("[[UTILS]] Loading file: " + path);

    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) Fail("Cannot open", path, errno);
    std::string bytes;
    char buffer[1 << 14];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("Cannot read", path, errno);
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return DecodeText(std::move(bytes));
}

void SaveTextFile(const std::string& filename, std::string_view text) {
    const std::string path = PathOf(filename);
    WritePlatformLog("[[UTILS]] Saving file: " + path);

    const std::filesystem::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) {
        std::filesystem::create_directories(target.parent_path(), ec);
        if (ec) throw TextFileError("Cannot create the folder of " + path + ": " + ec.message());
    }

    static std::atomic<unsigned> counter{0};
    const std::string temp = path + ".tmp." + std::to_string(::getpid()) + "." +
                             std::to_string(counter.fetch_add(1));
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (fd.get() < 0) Fail("Cannot create", temp, errno);

    const auto failAndRemove = [&](const char* what, int error) {
        const int saved = error;
        ::close(fd.release());
        ::unlink(temp.c_str());
        Fail(what, path, saved);
    };

    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd.get(), text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            failAndRemove("Cannot write", errno);
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd.get()) != 0) failAndRemove("Cannot flush", errno);
    if (::close(fd.release()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        Fail("Cannot close", path, error);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        Fail("Cannot replace", path, error);
    }
    // Make the rename itself durable; a failure here leaves a complete file either way.
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace nf
