/*
 * Sends each line to the installed sink or, without one, to stderr and the optional log file. All
 * of it shares the one State behind Get(), and a sink replaces both default outputs rather than
 * adding to them.
 */
#include "platform/Log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

namespace engine::log {
namespace {

struct State {
    Sink sink;
    std::unique_ptr<std::ofstream> file;
    bool verboseConsole = false;
};

State& Get() {
    // Built on first use, so code that logs during static initialisation finds it ready.
    static State state;
    return state;
}

void WriteDefault(Level level, const std::string& text) {
    if (level != Level::Debug || Get().verboseConsole)
        std::fprintf(stderr, "%s%s\n", level == Level::Error ? "[error] " : "", text.c_str());
    auto& file = Get().file;
    if (file && *file) {
        *file << (level == Level::Error ? "[error] " : "") << text << '\n';
        // Flushed per line, so lines already written survive a crash of the process.
        file->flush();
    }
}

}  // namespace

void Write(Level level, const std::string& text) {
    auto& s = Get();
    if (s.sink) s.sink(level, text);
    else WriteDefault(level, text);
}

void Debug(const std::string& text) { Write(Level::Debug, text); }
void Info(const std::string& text) { Write(Level::Info, text); }
void Error(const std::string& text) { Write(Level::Error, text); }

void SetVerboseConsole(bool verbose) { Get().verboseConsole = verbose; }

bool SetFile(const std::string& path) {
    auto& s = Get();
    // Closes the current file before the size check and rename, and leaves stderr alone if the new
    // one cannot be opened.
    s.file.reset();
    if (path.empty()) return true;
    // One earlier generation is kept; the log never grows past about twice the limit.
    std::error_code ec;
    // For a missing file file_size returns the largest value and sets ec, so the !ec test is what
    // prevents a pointless rename.
    if (std::filesystem::file_size(path, ec) > kMaxFileBytes && !ec) std::filesystem::rename(path, path + ".1", ec);
    auto file = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*file) return false;
    s.file = std::move(file);
    return true;
}

Sink SetSink(Sink sink) {
    auto previous = std::move(Get().sink);
    Get().sink = std::move(sink);
    return previous;
}

}  // namespace engine::log
