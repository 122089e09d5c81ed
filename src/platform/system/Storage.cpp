#include "platform/system/Storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine::storage {
namespace fs = std::filesystem;

namespace {

std::string DefaultFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/nebula-fleet";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/nebula-fleet";
    return "nebula-fleet-data";
}

std::string& Folder() {
    static std::string folder;
    return folder;
}

std::function<void()>& ChangeListener() {
    static std::function<void()> listener;
    return listener;
}

void NotifyChange() {
    if (ChangeListener()) ChangeListener()();
}

bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

}  // namespace

const std::string& DataFolder() {
    auto& folder = Folder();
    if (folder.empty()) SetDataFolder(DefaultFolder());
    return folder;
}

void SetDataFolder(const std::string& folder) {
    Folder() = folder;
    std::error_code ec;
    fs::create_directories(folder, ec);  // a failure shows up at the first write, with its reason
}

std::string DataPath(const std::string& fileName) { return DataFolder() + "/" + fileName; }

TextResult ReadText(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return {std::nullopt, "Cannot read " + path + ": it is a folder"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, "Cannot open " + path + ": " + std::strerror(errno)};
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return {std::nullopt, "Cannot read " + path};
    std::string text = buffer.str();
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    return {std::move(text), {}};
}

bool WriteTextAtomic(const std::string& path, const std::string& text, std::string* error) {
    fs::path target(path);
    std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    if (target.has_parent_path()) {
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        if (ec) {
            if (error) *error = "Cannot create the folder of " + path + ": " + ec.message();
            return false;
        }
    }
    // Unique per process and call, so two writers never share a temporary file.
    static std::atomic<unsigned> counter{0};
    std::string temp = path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter.fetch_add(1));
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "Cannot create " + temp);
    auto abandon = [&](const std::string& what) {
        Fail(error, what);
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon("Cannot write " + path);
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return abandon("Cannot flush " + path);
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return abandon("Cannot close " + path);
    if (std::rename(temp.c_str(), path.c_str()) != 0) return abandon("Cannot replace " + path);
    // Make the rename itself durable; a failure here still leaves a complete file.
    if (int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    NotifyChange();
    return true;
}

bool MoveAside(const std::string& path, const std::string& newPath, std::string* error) {
    if (std::rename(path.c_str(), newPath.c_str()) != 0) return Fail(error, "Cannot move " + path);
    NotifyChange();
    return true;
}

void SetChangeListener(std::function<void()> listener) { ChangeListener() = std::move(listener); }

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

}  // namespace engine::storage
