#pragma once
// dotted versions of two to four non-negative components, major.minor[.build[.revision]].
#include <compare>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace nf {

// A version text that does not parse.
class VersionFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Compares component by component in order; a missing component (-1) is lower than any
// present one, so 1.2 < 1.2.0 < 1.2.0.0, and 1.10.0 > 1.9.5.
struct VersionNumber {
    std::int32_t major = 0;
    std::int32_t minor = 0;
    std::int32_t build = -1;     // -1: absent
    std::int32_t revision = -1;  // -1: absent

    // Two to four components of decimal digits separated by "."; anything else (fewer or more
    // components, signs, spaces, empty components, values beyond 32 bits) throws VersionFormatError.
    static VersionNumber Parse(std::string_view text);

    // The components present, joined by ".".
    std::string ToString() const;

    friend auto operator<=>(const VersionNumber&, const VersionNumber&) = default;
};

}  // namespace nf
