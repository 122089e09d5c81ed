/*
 * Appends JSON pieces to a caller's string without building a JSON value in the common cases.
 * AppendString escapes text by hand when ValidUtf8 accepts it and gives the rest to the library.
 * Commas, colons and brackets are left to the caller.
 */
#include "platform/services/JsonText.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace engine::json_text {
namespace {

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool ValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int follow = 0;
        // Only the byte after the lead has special bounds: E0 and F0 raise the low one against
        // overlong forms, ED lowers the high one against surrogates (ED A0 80 would be U+D800),
        // and F4 stops at U+10FFFF.
        unsigned char low = 0x80, high = 0xBF;  // the bounds of the byte after the lead
        if (lead >= 0xC2 && lead <= 0xDF) follow = 1;
        else if (lead >= 0xE0 && lead <= 0xEF) {
            follow = 2;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            follow = 3;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            // Stray follow bytes, C0, C1 and leads from F5 up end here.
            return false;
        }
        // A sequence cut off by the end is refused before its bytes are read: E2 82 alone gives 0
        // + 2 >= 2.
        if (i + static_cast<std::size_t>(follow) >= text.size()) return false;
        for (int k = 1; k <= follow; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            const unsigned char lo = k == 1 ? low : 0x80, hi = k == 1 ? high : 0xBF;
            if (byte < lo || byte > hi) return false;
        }
        i += static_cast<std::size_t>(follow) + 1;
    }
    return true;
}

}  // namespace

void AppendString(std::string& out, std::string_view value) {
    if (!ValidUtf8(value)) {
        // Rare: leave the replacement of broken sequences to the library itself.
        out += nlohmann::json(std::string(value)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : value) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    const auto byte = static_cast<unsigned char>(c);
                    out += "\\u00";
                    out += kHex[byte >> 4];
                    out += kHex[byte & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void AppendNumber(std::string& out, double value) {
    // JSON has no NaN or infinity, and the library's to_chars below requires a finite value.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[64];
    // The library's own shortest form (with ".0" on whole numbers), so the texts stay the same.
    const char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, static_cast<std::size_t>(end - buffer));
}

void AppendNumber(std::string& out, std::int64_t value) {
    // The longest value, -9223372036854775808, has 20 characters, so the conversion cannot run out
    // of room.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

void AppendIndent(std::string& out, int depth, int step) {
    out += '\n';
    // Depth 2 with step 4 gives 8 spaces; the product must not be negative, since it is cast to an
    // unsigned count.
    out.append(static_cast<std::size_t>(depth * step), ' ');
}

}  // namespace engine::json_text
