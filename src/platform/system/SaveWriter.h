#pragma once
// The one writer of the player's save files. The main thread asks for a save of a file; the
// text is taken (snapshotted) on the main thread at the start of the next frame, so several
// requests within a frame make one save, and one background thread writes it with the crash
// safety of storage::WriteTextKeepingBackup. A request that comes while a write of the same
// file is on its way replaces the one still waiting, so a burst of saves ends in one more
// write, of the newest text. Results come back on the main thread.
//
// Background writing is switched on by the program; until then (tests, tools) and always in
// the browser, which has no threads, each request is snapshotted and written at once.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine::storage {

struct SaveJob {
    std::string path;
    std::string text;
    std::string backupPath;  // empty: the old file is not kept
};

struct SaveResult {
    bool written = false;
    std::string error;        // why the file was not written
    std::string backupError;  // why the old file was not kept (the file was still written)
};

class SaveWriter {
public:
    // Makes the save's text; main thread. Nothing to write: nullopt.
    using Snapshot = std::function<std::optional<SaveJob>()>;
    // Told how the save went; main thread. Not called for a save a newer one replaced.
    using Done = std::function<void(const SaveResult&)>;

    // How long quitting or losing focus waits for the files on their way.
    static constexpr std::chrono::milliseconds kFlushBound{3000};

    virtual ~SaveWriter() = default;
    // Asks for a save of `slot` (one name per file).
    virtual void Request(const std::string& slot, Snapshot snapshot, Done done) = 0;
    // Takes the waiting snapshots now and waits until every save is on disk, for `bound` at
    // most; false when the time ran out first. Main thread.
    virtual bool Flush(std::chrono::milliseconds bound = kFlushBound) = 0;
    // Snapshots taken and files written since start: the main thread's and the disk's share.
    virtual std::uint64_t Snapshots() const = 0;
    virtual std::uint64_t Writes() const = 0;
};

// The process's writer.
SaveWriter& Saves();
// Background writing on or off (off when the build has no threads). Flushes the writer that
// served so far before the other takes over.
void UseBackgroundSaves(bool on);

}  // namespace engine::storage
