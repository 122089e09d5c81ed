#pragma once
// text files in the app's persistent data folder.
#include <stdexcept>
#include <string>
#include <string_view>

namespace nf {

// A file that could not be read or written; the text names the path and the reason.
class TextFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The app's persistent data folder, without a trailing "/". Until set it is the engine's data
// folder (engine::storage::DataFolder(): --data-dir, else the XDG data folder of the game).
const std::string& PersistentDataPath();
void SetPersistentDataPath(std::string folder);

// The whole text of PersistentDataPath() + "/" + filename, as UTF-8. A byte-order mark is
// recognised (UTF-8 is stripped; UTF-16 and UTF-32 of either order are converted). Logs
// "[[UTILS]] Loading file: <path>" first (every build). Throws TextFileError when the file is
// missing or unreadable.
std::string LoadTextFile(const std::string& filename);

// Creates or replaces PersistentDataPath() + "/" + filename with `text` (UTF-8, no byte-order
// mark). Logs "[[UTILS]] Saving file: <path>" first (every build). The text goes to a
// temporary file in the same folder, which is flushed to disk and then renamed over the
// target, so a crash leaves either the old or the new file, never a torn one. The folder is
// created when missing. Throws TextFileError on failure (the old file is then untouched).
void SaveTextFile(const std::string& filename, std::string_view text);
// The path SaveTextFile writes, after logging its "[[UTILS]] Saving file: <path>" line: for a
// caller that hands the writing to someone else.
std::string StartSavingTextFile(const std::string& filename);

}  // namespace nf
