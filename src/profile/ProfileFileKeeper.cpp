/*
 * Protects the saved profile's files from being lost when a new save is written over them. Files
 * reported through FoundUnreadable are remembered either as damaged, to be moved aside, or as
 * untouchable, to be left alone. PrepareOverwrite acts on both notes and so belongs before the
 * write, while BackupForNextWrite decides whether the current main file deserves to become the
 * backup. Independently of these, KeepReplaced stores a profile about to be replaced as a stamped
 * copy and prunes the oldest ones. A step that cannot keep the old data throws TextFileError, so
 * the caller must not go on to overwrite.
 */
#include "profile/ProfileFileKeeper.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "platform/Log.h"
#include "platform/system/Storage.h"
#include "values/GameUtils.h"
#include "values/TextFile.h"

namespace nf {
namespace {

std::string PathOf(const std::string& name) { return PersistentDataPath() + "/" + name; }

}  // namespace

bool ProfileFileKeeper::Exists(const std::string& name) const { return engine::storage::Exists(PathOf(name)); }

// Probes the file again to learn why reading failed. A missing file needs no note, since there is
// nothing to keep.
void ProfileFileKeeper::FoundUnreadable(const std::string& name) {
    std::string why;
    switch (engine::storage::Probe(PathOf(name), &why)) {
        case engine::storage::FileState::Missing: return;
        case engine::storage::FileState::File: unreadable_.insert(name); return;
        case engine::storage::FileState::NotAFile:
        case engine::storage::FileState::NoAccess:
            // Not a damaged save: the player's or the system's doing, and maybe a good file.
            engine::log::Error("Cannot read " + name + " (" + why + "): it is left as it is, and nothing is saved over it");
            untouchable_[name] = why;
            return;
    }
}

void ProfileFileKeeper::PrepareOverwrite() {
    if (const auto it = untouchable_.find(fileName_); it != untouchable_.end())
        throw TextFileError("Not saved: " + fileName_ + " cannot be read (" + it->second + ") and is left as it is");
    // A name leaves the set only after its file was moved; if MoveAside throws, it stays noted and
    // the next save tries again. The name is copied because erasing would destroy the element it
    // came from.
    while (!unreadable_.empty()) {
        const std::string name = *unreadable_.begin();
        if (Exists(name)) MoveAside(name);
        unreadable_.erase(name);
    }
}

// An empty result means no backup is made, so a main file not known to be good cannot push out the
// existing backup. The flag is set for the following call: after Forget, the first call returns
// nothing and the second the backup's path.
std::string ProfileFileKeeper::BackupForNextWrite() {
    const bool good = mainGood_;
    mainGood_ = true;
    return good ? PathOf(BackupName()) : std::string();
}

std::string ProfileFileKeeper::FreeCorruptName(const std::string& name) const {
    const std::string stem = name + kCorruptInfix + std::to_string(GameUtils::GetCurrentTimestamp());
    std::string candidate = stem;
    // If the plain stem is taken, "-2" is tried, then "-3", so an earlier kept file is not
    // overwritten.
    for (int n = 2; Exists(candidate); ++n) candidate = stem + "-" + std::to_string(n);
    return candidate;
}

void ProfileFileKeeper::MoveAside(const std::string& name) const {
    const std::string aside = FreeCorruptName(name);
    std::string error;
    if (!engine::storage::MoveAside(PathOf(name), PathOf(aside), &error))
        throw TextFileError("Cannot keep the unreadable " + name + " aside, so it is not overwritten: " + error);
    engine::log::Info("Unreadable " + name + " kept as " + aside);
}

// Returns -1 for names that are no replaced copy. The whole rest after the prefix must be a
// number: "1700" gives 1700, "17x" gives -1.
std::int64_t ProfileFileKeeper::StampOf(const std::string& name) const {
    const std::string prefix = fileName_ + kReplacedInfix;
    std::int64_t stamp = -1;
    if (name.rfind(prefix, 0) != 0) return -1;
    const auto [end, error] = std::from_chars(name.c_str() + prefix.size(), name.c_str() + name.size(), stamp);
    return error == std::errc{} && *end == '\0' ? stamp : -1;
}

// Oldest first. Sorting goes by the number, so stamp 99 comes before 100, which plain text order
// would reverse. A folder that cannot be opened yields an empty list.
std::vector<std::string> ProfileFileKeeper::ReplacedCopies() const {
    std::vector<std::pair<std::int64_t, std::string>> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(PersistentDataPath(), ec)) {
        std::string name = entry.path().filename().string();
        if (const std::int64_t stamp = StampOf(name); stamp >= 0) found.emplace_back(stamp, std::move(name));
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    for (auto& [stamp, name] : found) names.push_back(std::move(name));
    return names;
}

void ProfileFileKeeper::KeepReplaced(const std::string& text) const {
    // Newer than every kept copy, even several within one second.
    std::int64_t stamp = GameUtils::GetCurrentTimestamp();
    const std::vector<std::string> before = ReplacedCopies();
    // With the clock at 500 and the newest copy at 502, the new one gets 503, so order holds even
    // after the clock was set back.
    if (!before.empty()) stamp = std::max(stamp, StampOf(before.back()) + 1);
    const std::string name = fileName_ + kReplacedInfix + std::to_string(stamp);
    std::string error;
    if (!engine::storage::WriteTextAtomic(PathOf(name), text, &error))
        throw TextFileError("Cannot keep the replaced " + fileName_ + ", so it is not replaced: " + error);
    engine::log::Info("The replaced " + fileName_ + " is kept as " + name);
    std::vector<std::string> copies = ReplacedCopies();
    // With 5 copies and a limit of 3, i runs over 0 and 1, the two oldest. Adding to i instead of
    // subtracting from the size avoids unsigned wrap-around when there are fewer copies than the
    // limit. A failed removal is ignored.
    for (std::size_t i = 0; i + kReplacedGenerations < copies.size(); ++i) {
        std::error_code ec;
        std::filesystem::remove(PathOf(copies[i]), ec);
    }
}

void ProfileFileKeeper::Forget() {
    mainGood_ = false;
    unreadable_.clear();
    untouchable_.clear();
}

}  // namespace nf
