/*
 * Turns a profile into one line of text and back. The line is a fixed prefix, the compact JSON in
 * Base64, a dot and eight hex digits of a hash over the JSON. ReadText undoes this step by step,
 * from size and prefix to hash, parsing and value checks, and stops at the first fault. It changes
 * no current profile; the caller adopts the result.
 */
#include "profile/ProfileTransfer.h"

#include <array>
#include <cstdint>

#include "values/JsonFwd.h"

namespace nf::transfer {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t kHashDigits = 8;

// Maps each byte to its 6-bit value, or -1 when it is outside the alphabet. Indexing goes through
// unsigned char, as a negative char would fall outside the table.
constexpr std::array<std::int8_t, 256> DecodeTable() {
    std::array<std::int8_t, 256> table{};
    for (auto& entry : table) entry = -1;
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

std::string HashText(std::uint32_t hash) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text(kHashDigits, '0');
    // Fills from the right and keeps leading zeros, since ReadText demands exactly eight digits:
    // 0x1a2b becomes "00001a2b".
    for (std::size_t i = 0; i < kHashDigits; ++i) text[kHashDigits - 1 - i] = kHex[(hash >> (4 * i)) & 0xF];
    return text;
}

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

ReadResult Failed(Fault fault, std::string detail = {}) {
    ReadResult result;
    result.fault = fault;
    result.detail = std::move(detail);
    return result;
}

// "the imported profile: world 99999 is outside 1 .. 1000; 1 used" -> "world 99999 is
// outside 1 .. 1000": the import mends nothing, so what the check would have used is left out.
std::string FaultOf(const std::string& line) {
    const auto start = line.find(": ");
    std::string what = start == std::string::npos ? line : line.substr(start + 2);
    const auto used = what.rfind("; ");
    if (used != std::string::npos) what.resize(used);
    return what;
}

}  // namespace

// Packs three bytes into 24 bits and cuts them into four 6-bit digits; n bytes need n + 1 digits
// and "=" fills the rest. "Hi" gives the group 0x486900, the digits 18, 6 and 36, and so "SGk=".
std::string EncodeBase64(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k)
            group = (group << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k)
            text += k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return text;
}

// Strict inverse of EncodeBase64: "=" may stand only in the last two places of the final group,
// and spare bits must be zero. "SGk=" gives "Hi", while "SGl=" leaves 0x40 in the spare byte and
// is refused. Empty text gives an empty string, not a failure.
std::optional<std::string> DecodeBase64(std::string_view text) {
    static constexpr auto kTable = DecodeTable();
    if (text.size() % 4 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        std::size_t padding = 0;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            if (c == '=' && last && k >= 2) {
                ++padding;
                group <<= 6;
                continue;
            }
            const std::int8_t value = kTable[static_cast<unsigned char>(c)];
            if (value < 0 || padding > 0) return std::nullopt;  // a stray character, or data after "="
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        // Bits beyond the last byte must be zero: one text per byte string.
        if (padding > 0 && (group & (padding == 2 ? 0xFFFFu : 0xFFu)) != 0) return std::nullopt;
        for (std::size_t k = 0; k < 3 - padding; ++k) bytes += static_cast<char>((group >> (16 - 8 * k)) & 0xFF);
    }
    return bytes;
}

// 32-bit FNV-1a. The unsigned product wraps modulo 2^32, which is part of the hash, and the cast
// keeps bytes above 127 from being sign-extended.
std::uint32_t Fnv1a(std::string_view bytes) {
    std::uint32_t hash = 2166136261u;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

std::string ExportText(const ProfileData& profile) {
    return TextOfJson(ToCompactJsonText(profile));
}

std::string TextOfJson(std::string_view json) {
    return std::string(kTextPrefix) + EncodeBase64(json) + "." + HashText(Fnv1a(json));
}

ReadResult ReadText(std::string_view raw) {
    // Measured before trimming or decoding, so the work done on pasted text is bounded.
    if (raw.size() > kMaxTextBytes) return Failed(Fault::TooLarge);
    const std::string_view text = Trimmed(raw);
    if (text.empty()) return Failed(Fault::Empty);
    const std::string_view prefix = kTextPrefix;
    if (!text.starts_with(prefix)) return Failed(Fault::NotOurs);
    const std::string_view body = text.substr(prefix.size());
    // A dot is not in the Base64 alphabet, so the last one must begin the hash; any earlier dot
    // makes decoding fail.
    const auto dot = body.rfind('.');
    if (dot == std::string_view::npos || body.size() - dot - 1 != kHashDigits) return Failed(Fault::Damaged);
    const std::optional<std::string> json = DecodeBase64(body.substr(0, dot));
    if (!json || HashText(Fnv1a(*json)) != body.substr(dot + 1)) return Failed(Fault::Damaged);

    ReadResult result;
    try {
        result.profile = ParseProfileText(*json);
    } catch (const JsonError& error) {
        return Failed(Fault::NotAProfile, error.what());
    }
    RecordCheck check("the imported profile");
    result.profile->Check(check);
    // Loading from disk goes on with mended values, but here a single mend refuses the whole text,
    // and only the first one is reported.
    if (check.Mended()) return Failed(Fault::Hostile, FaultOf(check.Fixes().front()));
    return result;
}

// NotKept is set by Profile::Import, not by ReadText. The return after the switch covers a value
// outside the enum.
const char* FaultKey(Fault fault) {
    switch (fault) {
        case Fault::None: return "ui.import.done";
        case Fault::Empty: return "ui.import.empty";
        case Fault::TooLarge: return "ui.import.tooLarge";
        case Fault::NotOurs: return "ui.import.notOurs";
        case Fault::Damaged: return "ui.import.damaged";
        case Fault::NotAProfile: return "ui.import.notProfile";
        case Fault::Hostile: return "ui.import.hostile";
        case Fault::NotKept: return "ui.import.notKept";
    }
    return "ui.import.damaged";
}

}  // namespace nf::transfer
