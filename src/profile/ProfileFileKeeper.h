#pragma once
// Keeps the player's progress on disk through bad files and failed writes. A saved file that
// cannot be read is moved aside (name + ".corrupt-<unix time>") before anything is written
// over it, and each save renames the last good file to name + ".bak", which loading falls
// back to. A profile replaced whole by another is kept in a few dated copies. The saved
// file's format is unchanged. Files live in PersistentDataPath().
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace nf {

class ProfileFileKeeper {
public:
    static constexpr const char* kBackupSuffix = ".bak";
    static constexpr const char* kCorruptInfix = ".corrupt-";
    // A profile another one replaced (the cloud's, for example): name + ".replaced-<unix time>".
    static constexpr const char* kReplacedInfix = ".replaced-";
    static constexpr std::size_t kReplacedGenerations = 5;

    explicit ProfileFileKeeper(std::string fileName) : fileName_(std::move(fileName)) {}

    const std::string& FileName() const { return fileName_; }
    std::string BackupName() const { return fileName_ + kBackupSuffix; }
    bool Exists(const std::string& name) const;

    // What loading found: the main file is good, or `name` exists but cannot be read. A name
    // that is no regular file, or one this user may not read, is never moved or written over:
    // saves fail with a TextFileError that says why.
    void LoadedMain() { mainGood_ = true; }
    void FoundUnreadable(const std::string& name);

    // Before the main file is written: moves unreadable files aside (throws TextFileError when
    // one cannot be moved, so nothing is written over it).
    void PrepareOverwrite();
    // For a save handed to the writer: the backup name when the main file it replaces is a
    // good one (kept by renaming it), else empty. The file written is complete, so from then
    // on the main file counts as good.
    std::string BackupForNextWrite();

    // Keeps `text`, the profile about to be replaced, as the newest dated copy and removes
    // the oldest beyond kReplacedGenerations. Throws TextFileError when it cannot be kept, so
    // the caller does not replace what it could not keep.
    void KeepReplaced(const std::string& text) const;
    // The dated copies, oldest first.
    std::vector<std::string> ReplacedCopies() const;

    void Forget();

private:
    void MoveAside(const std::string& name) const;
    std::string FreeCorruptName(const std::string& name) const;
    // The time in a dated copy's name; -1 for any other name.
    std::int64_t StampOf(const std::string& name) const;

    std::string fileName_;
    bool mainGood_ = false;
    std::set<std::string> unreadable_;
    std::map<std::string, std::string> untouchable_;  // name -> why it cannot be read
};

}  // namespace nf
