#include "platform/system/Storage.h"

#include <fcntl.h>
#include <unistd.h>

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
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, "cannot open " + path + ": " + std::strerror(errno)};
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return {std::nullopt, "cannot read " + path};
    std::string text = buffer.str();
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    return {std::move(text), {}};
}

bool WriteTextAtomic(const std::string& path, const std::string& text, std::string* error) {
    fs::path target(path);
    if (target.has_parent_path()) {
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
    }
    std::string temp = path + ".tmp-" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "cannot create " + temp);
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(error, "cannot write " + temp);
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        Fail(error, "cannot flush " + temp);
        ::unlink(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        Fail(error, "cannot replace " + path);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool MoveAside(const std::string& path, const std::string& newPath, std::string* error) {
    if (std::rename(path.c_str(), newPath.c_str()) != 0) return Fail(error, "cannot move " + path);
    return true;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

}  // namespace engine::storage
