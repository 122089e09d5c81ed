#include "platform/system/Storage.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <filesystem>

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
    if (fs::create_directories(folder, ec)) fs::permissions(folder, fs::perms::owner_all, ec);
    // A failure to create shows up at the first write, with its reason.
    SweepTemporaries(folder);
}

std::size_t SweepTemporaries(const std::string& folder) {
    std::size_t removed = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // name.tmp.<pid>.<n>: left behind by a writer that died before its rename.
        const auto at = name.rfind(".tmp.");
        if (at == std::string::npos) continue;
        const std::string rest = name.substr(at + 5);
        const auto dot = rest.find('.');
        if (dot == std::string::npos || dot == 0 || rest.find_first_not_of("0123456789.") != std::string::npos) continue;
        const long pid = std::strtol(rest.substr(0, dot).c_str(), nullptr, 10);
        const bool alive = pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
        if (alive || !entry.is_regular_file(ec)) continue;
        if (fs::remove(entry.path(), ec)) ++removed;
    }
    return removed;
}

std::string DataPath(const std::string& fileName) { return DataFolder() + "/" + fileName; }

FileState Probe(const std::string& path, std::string* why) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return FileState::Missing;
        if (why) *why = std::strerror(errno);
        return FileState::NoAccess;
    }
    if (!S_ISREG(info.st_mode)) {
        if (why) *why = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
        return FileState::NotAFile;
    }
    if (::access(path.c_str(), R_OK) != 0) {
        if (why) *why = std::strerror(errno);
        return FileState::NoAccess;
    }
    return FileState::File;
}

TextResult ReadText(const std::string& path) {
    // Not blocking: a FIFO or a device in the file's place must not hang the reader.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {std::nullopt, "Cannot open " + path + ": " + std::strerror(errno)};
    struct stat info {};
    std::string why;
    if (::fstat(fd, &info) != 0) why = std::strerror(errno);
    else if (S_ISDIR(info.st_mode)) why = "it is a folder";
    else if (!S_ISREG(info.st_mode)) why = "it is not a regular file";
    else if (static_cast<std::uint64_t>(info.st_size) > kMaxReadBytes)
        why = "it is larger than " + std::to_string(kMaxReadBytes) + " bytes";
    std::string text;
    if (why.empty()) {
        text.resize(static_cast<std::size_t>(info.st_size));
        std::size_t got = 0;
        while (got < text.size()) {
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) why = std::strerror(errno);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        text.resize(got);
    }
    ::close(fd);
    if (!why.empty()) return {std::nullopt, "Cannot read " + path + ": " + why};
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    return {std::move(text), {}};
}

namespace {

// The old file under its backup name, by rename: no copy, so nothing is read or written twice.
// A missing old file is no error.
// True when it was renamed.
bool KeepOldFile(const std::string& path, const std::string& backupPath, std::string* backupError) {
    if (backupPath.empty()) return false;
    if (std::rename(path.c_str(), backupPath.c_str()) == 0) return true;
    if (errno != ENOENT && backupError)
        *backupError = "Cannot keep " + path + " as " + backupPath + ": " + std::strerror(errno);
    return false;
}

}  // namespace

namespace {

// The folder part of `path` into `folder` ("." without one); both kept by the caller.
void FolderOf(const std::string& path, std::string& folder) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) folder.assign(".");
    else if (slash == 0) folder.assign("/");
    else folder.assign(path, 0, slash);
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// name.tmp.<pid>.<n>, into `temp`.
void TemporaryName(const std::string& path, unsigned n, std::string& temp) {
    char digits[16];
    temp.assign(path).append(".tmp.");
    temp.append(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, ::getpid()).ptr - digits));
    temp += '.';
    temp.append(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits));
}

}  // namespace

bool WriteTextKeepingBackup(const std::string& path, const std::string& text, const std::string& backupPath,
                            std::string* error, std::string* backupError) {
    // Per thread and kept: a write that finds its folder in place allocates nothing.
    thread_local std::string folder, temp;
    FolderOf(path, folder);
    if (path.find('/') != std::string::npos && !IsFolder(folder)) {
        std::error_code ec;
        fs::create_directories(fs::path(path).parent_path(), ec);
        if (ec) {
            if (error) *error = "Cannot create the folder of " + path + ": " + ec.message();
            return false;
        }
    }
    // Unique per process and call, so two writers never share a temporary file.
    static std::atomic<unsigned> counter{0};
    TemporaryName(path, counter.fetch_add(1), temp);
    // The player's data is theirs alone.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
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
    // Only now, with the new text complete on disk: a crash between the two renames leaves
    // the old file under the backup name, which loading falls back to.
    const bool kept = KeepOldFile(path, backupPath, backupError);
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const int why = errno;
        if (kept) std::rename(backupPath.c_str(), path.c_str());  // the old file back in its place
        errno = why;
        return abandon("Cannot replace " + path);
    }
    // Make the renames themselves durable; a failure here still leaves a complete file.
    if (int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    NotifyChange();
    return true;
}

bool WriteTextAtomic(const std::string& path, const std::string& text, std::string* error) {
    return WriteTextKeepingBackup(path, text, {}, error, nullptr);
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
