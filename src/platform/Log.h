#pragma once
// The platform log: every line goes to the log file in the data folder once one is set, and to
// stderr; routine lines (Debug: file loads and saves) reach stderr only when the console is
// verbose (--debug). Tests install a sink to read what was written.
#include <functional>
#include <cstdint>
#include <string>

namespace engine::log {

enum class Level { Debug, Info, Error };

void Debug(const std::string& text);
void Info(const std::string& text);
void Error(const std::string& text);
void Write(Level level, const std::string& text);

// Debug lines on stderr too (off by default; the file always has them).
void SetVerboseConsole(bool verbose);

// A log file larger than this at start is moved to path + ".1" (replacing an older one).
constexpr std::uintmax_t kMaxFileBytes = 2 << 20;

// Appends every later line to this file (created if missing). Empty path: no file.
// Returns false, and keeps logging to stderr alone, when the file cannot be opened.
bool SetFile(const std::string& path);

using Sink = std::function<void(Level, const std::string&)>;
// Replaces where lines go (null: back to stderr and file). Returns the previous sink.
Sink SetSink(Sink sink);

}  // namespace engine::log
