#pragma once
// The profile as one line of text the player can keep or move to another machine, and the
// reading of such a line back. Reading has no side effects: it says what the text holds or,
// for a text that is not a sane profile of this game, what is wrong with it, so nothing is
// replaced until the whole text has passed every check.
//
// The line is kTextPrefix, the profile's compact JSON in base64, "." and the FNV-1a hash of
// that JSON in eight hex digits: a text cut short or changed by hand is told apart from one
// of another game or a record with hostile values.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "profile/ProfileData.h"

namespace nf {

namespace transfer {

inline constexpr const char* kTextPrefix = "NFSAVE1:";
// The file in the data folder that an export writes and an import may read.
inline constexpr const char* kFileName = "profile-export.txt";
// Far above any real profile (a few KB); a longer text is refused before it is decoded.
inline constexpr std::size_t kMaxTextBytes = 512 * 1024;

enum class Fault {
    None,
    Empty,        // nothing to read
    TooLarge,     // longer than kMaxTextBytes
    NotOurs,      // no kTextPrefix: not a saved game of this game
    Damaged,      // cut short or changed: the base64 or the hash does not hold
    NotAProfile,  // the JSON does not read as a profile
    Hostile,      // values no sane profile holds
    NotKept,      // the current profile could not be kept, so it was not replaced
};

struct ReadResult {
    std::optional<ProfileData> profile;  // set exactly when the text was read and fault is None
    Fault fault = Fault::None;
    std::string detail;  // for the player: the member or value at fault, when one is known
};

std::string ExportText(const ProfileData& profile);
// The line for any JSON text (ExportText of the profile's JSON); tests and fuzzers use it to
// wrap hand-made records.
std::string TextOfJson(std::string_view json);
// Checks the whole text (surrounding white space is ignored) and the record it holds, through
// ProfileData::Check: a record that would need mending is refused, not mended.
ReadResult ReadText(std::string_view text);

// The translation key that tells the player about `fault` ("ui.import.damaged", ...).
const char* FaultKey(Fault fault);

// Base64 (RFC 4648, with padding); decoding refuses any other character or a bad length.
std::string EncodeBase64(std::string_view bytes);
std::optional<std::string> DecodeBase64(std::string_view text);
std::uint32_t Fnv1a(std::string_view bytes);

}  // namespace transfer

}  // namespace nf
