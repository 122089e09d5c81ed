/*
 * Converts dotted version text to numeric components and back, reading the text in one pass from
 * dot to dot.
 */
#include "config/Version.h"

#include <charconv>
#include <system_error>
#include <vector>

namespace nf {

VersionNumber VersionNumber::Parse(std::string_view text) {
    const auto fail = [&text]() -> VersionFormatError {
        return VersionFormatError("not a dotted version (major.minor[.build[.revision]]): \"" +
                                  std::string(text) + "\"");
    };
    std::vector<std::int32_t> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part =
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // Catches empty text, a leading or trailing dot and two dots in a row, since each leaves a
        // zero-length part.
        if (part.empty()) throw fail();
        // from_chars would accept a minus sign, so digits are checked first; -1 stays reserved for
        // an absent component.
        for (const char c : part)
            if (c < '0' || c > '9') throw fail();
        std::int32_t value = 0;
        const auto result = std::from_chars(part.data(), part.data() + part.size(), value);
        // 2147483648 passes the digit check but overflows 32 bits, which from_chars reports
        // through ec.
        if (result.ec != std::errc() || result.ptr != part.data() + part.size()) throw fail();
        parts.push_back(value);
        if (parts.size() > 4) throw fail();
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (parts.size() < 2) throw fail();
    VersionNumber version;
    version.major = parts[0];
    version.minor = parts[1];
    if (parts.size() > 2) version.build = parts[2];
    if (parts.size() > 3) version.revision = parts[3];
    return version;
}

std::string VersionNumber::ToString() const {
    std::string text = std::to_string(major) + "." + std::to_string(minor);
    // Revision is looked at only when build is present, so a revision without a build is not
    // printed.
    if (build >= 0) {
        text += "." + std::to_string(build);
        if (revision >= 0) text += "." + std::to_string(revision);
    }
    return text;
}

}  // namespace nf
