/*
 * Loads and saves whole text files under one data folder. A load builds the path, logs it, reads
 * the raw bytes and turns them into UTF-8 according to their byte-order mark; a save logs its path
 * and then hands the text to the storage layer's atomic write. A failure reported by storage
 * becomes a TextFileError. The folder setting is shared by all calls, so it has to be set before
 * the first load or save meant to use it.
 */
#include "values/TextFile.h"

#include <string>

#include "platform/Log.h"
#include "platform/system/Storage.h"

namespace nf {
namespace {

// The platform log, written in every build; routine, so the console shows it only with --debug.
void WritePlatformLog(std::string_view line) { engine::log::Debug(std::string(line)); }

std::string& DataPathStorage() {
    static std::string path;  // empty: the engine's data folder
    return path;
}

std::string PathOf(const std::string& filename) { return PersistentDataPath() + "/" + filename; }

void AppendUtf8(std::string& out, char32_t cp) {
    // Surrogate halves and values above 0x10FFFF have no UTF-8 form; they become U+FFFD, which
    // then takes the three-byte branch.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // For example, U+20AC becomes E2 82 AC: the top 4 bits, then two groups of 6.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char32_t Byte(const std::string& s, std::size_t i) {
    // The step through unsigned char prevents sign extension of bytes from 0x80 up, which would
    // spoil the shifts and ORs of the callers.
    return static_cast<char32_t>(static_cast<unsigned char>(s[i]));
}

std::string FromUtf16(const std::string& bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    const auto unit = [&](std::size_t i) -> char32_t {
        return bigEndian ? (Byte(bytes, i) << 8) | Byte(bytes, i + 1)
                         : (Byte(bytes, i + 1) << 8) | Byte(bytes, i);
    };
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        char32_t cp = unit(i);
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600; the extra step then
                // skips the low half. A half without its partner falls through to AppendUtf8 and
                // comes out as U+FFFD.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        AppendUtf8(out, cp);
    }
    // The loop leaves an odd last byte unread; it is shown as one replacement character instead of
    // vanishing.
    if (bytes.size() % 2 != 0) AppendUtf8(out, 0xFFFD);
    return out;
}

std::string FromUtf32(const std::string& bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size() / 2);
    for (std::size_t i = 4; i + 3 < bytes.size(); i += 4) {
        const char32_t cp =
            bigEndian ? (Byte(bytes, i) << 24) | (Byte(bytes, i + 1) << 16) |
                            (Byte(bytes, i + 2) << 8) | Byte(bytes, i + 3)
                      : (Byte(bytes, i + 3) << 24) | (Byte(bytes, i + 2) << 16) |
                            (Byte(bytes, i + 1) << 8) | Byte(bytes, i);
        AppendUtf8(out, cp);
    }
    if (bytes.size() % 4 != 0) AppendUtf8(out, 0xFFFD);
    return out;
}

bool StartsWith(const std::string& s, std::string_view prefix) {
    return s.size() >= prefix.size() && std::string_view(s).substr(0, prefix.size()) == prefix;
}

// The file's bytes as UTF-8 text, by its byte-order mark (UTF-8 when there is none).
std::string DecodeText(std::string bytes) {
    using namespace std::string_view_literals;
    if (StartsWith(bytes, "\xEF\xBB\xBF"sv)) return bytes.substr(3);
    // This must be tested before the two-byte FF FE mark, which is its prefix. The sv suffix keeps
    // the zero bytes: as a plain C string the next mark would be empty and match every file.
    if (StartsWith(bytes, "\xFF\xFE\x00\x00"sv)) return FromUtf32(bytes, false);
    if (StartsWith(bytes, "\x00\x00\xFE\xFF"sv)) return FromUtf32(bytes, true);
    if (StartsWith(bytes, "\xFF\xFE"sv)) return FromUtf16(bytes, false);
    if (StartsWith(bytes, "\xFE\xFF"sv)) return FromUtf16(bytes, true);
    return bytes;
}

}  // namespace

const std::string& PersistentDataPath() {
    const std::string& set = DataPathStorage();
    return set.empty() ? engine::storage::DataFolder() : set;
}

void SetPersistentDataPath(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // A lone "/" keeps its slash, since an empty setting selects the engine's folder. Passing an
    // empty string therefore restores that default.
    DataPathStorage() = std::move(folder);
}

std::string LoadTextFile(const std::string& filename) {
    const std::string path = PathOf(filename);
    WritePlatformLog("[[UTILS]] Loading file: " + path);
    engine::storage::TextResult read = engine::storage::ReadText(path);
    if (!read.text) throw TextFileError(read.error);
    return DecodeText(std::move(*read.text));
}

std::string StartSavingTextFile(const std::string& filename) {
    std::string path = PathOf(filename);
    WritePlatformLog("[[UTILS]] Saving file: " + path);
    return path;
}

void SaveTextFile(const std::string& filename, std::string_view text) {
    const std::string path = StartSavingTextFile(filename);
    std::string error;
    if (!engine::storage::WriteTextAtomic(path, std::string(text), &error)) throw TextFileError(error);
}

}  // namespace nf
