#pragma once
// The persistent data folder and safe text files. Writes go to a temporary file in the same
// folder, are flushed to disk and renamed over the target, so a crash or a full disk never
// leaves a torn file behind: the old content stays until the new one is complete.
#include <functional>
#include <optional>
#include <string>

namespace engine::storage {

// The game's data folder: $XDG_DATA_HOME/nebula-fleet, else ~/.local/share/nebula-fleet.
// Created on first use. Overridden with SetDataFolder (the --data-dir flag, tests).
const std::string& DataFolder();
void SetDataFolder(const std::string& folder);
// DataFolder() + "/" + fileName.
std::string DataPath(const std::string& fileName);

struct TextResult {
    std::optional<std::string> text;  // set on success
    std::string error;                // why it failed, when it failed
};

// Larger files are no data of ours: they are refused unread.
constexpr std::size_t kMaxReadBytes = 16 << 20;

// Reads a whole UTF-8 file (a leading byte-order mark is dropped). Only a regular file of at
// most kMaxReadBytes is read; anything else (a folder, a FIFO, a device) fails at once.
TextResult ReadText(const std::string& path);

// What is at a path, without reading it: nothing, a readable regular file, something that is
// not a file (a folder, a FIFO, a device), or a file this user may not read.
enum class FileState { Missing, File, NotAFile, NoAccess };
FileState Probe(const std::string& path, std::string* why = nullptr);

// Removes the temporary files of writers that died before their rename (name.tmp.<pid>.<n>
// of a process that no longer runs); the number removed.
std::size_t SweepTemporaries(const std::string& folder);
// Writes atomically, readable by the user alone; on failure the old file is untouched and
// `error` says why.
bool WriteTextAtomic(const std::string& path, const std::string& text, std::string* error = nullptr);
// As WriteTextAtomic, and once the new text is complete on disk the file it replaces is
// renamed to `backupPath` (not copied). A missing old file is no error; one that cannot be
// renamed is reported in `backupError`, and the new file is still written.
bool WriteTextKeepingBackup(const std::string& path, const std::string& text, const std::string& backupPath,
                            std::string* error = nullptr, std::string* backupError = nullptr);
// Renames a file aside (for example a file that could not be read); false when it failed.
bool MoveAside(const std::string& path, const std::string& newPath, std::string* error = nullptr);
bool Exists(const std::string& path);

// Called after every completed write or move, on the caller's thread; where files live in
// memory first (the browser), this is what carries them to lasting storage. Null: none.
void SetChangeListener(std::function<void()> listener);

}  // namespace engine::storage
