/*
 * Cuts an address into its parts from left to right and stops at the first fault. ParseUrl drives
 * the work: the unnamed helpers only report failure, and it picks the message and passes it
 * through Refuse. The stored Url keeps the authority as written for connecting, beside a
 * lowercased host and a numeric port for decisions. ForLog, IsLoopback and Child then work from
 * those stored fields and parse no address again.
 */
#include "platform/net/Url.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <charconv>

namespace engine::net {
namespace {

std::optional<Url> Refuse(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return std::nullopt;
}

bool HasControlOrSpace(std::string_view text) {
    // The bytes must be unsigned: where char is signed, a UTF-8 byte such as 0xC3 would be
    // negative and count as a control character.
    for (unsigned char c : text)
        if (c <= 0x20 || c == 0x7F) return true;
    return false;
}

// Splits "host[:port]" or "[v6][:port]"; false when malformed.
bool SplitAuthority(std::string_view authority, std::string& host, std::string_view& port) {
    if (authority.starts_with('[')) {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return false;
        // For "[::1]:8080" the bracket closes at 4, so three characters give "::1" and the rest is
        // ":8080".
        host = std::string(authority.substr(1, close - 1));
        const auto rest = authority.substr(close + 1);
        if (!rest.empty() && !rest.starts_with(':')) return false;
        port = rest.empty() ? std::string_view{} : rest.substr(1);
        return true;
    }
    const auto colon = authority.rfind(':');
    host = std::string(authority.substr(0, colon));
    port = colon == std::string_view::npos ? std::string_view{} : authority.substr(colon + 1);
    // A colon left in the host means an IPv6 address without brackets: "::1" is cut at its last
    // colon into ":" and "1", and refused.
    return host.find(':') == std::string::npos;
}

void ToLower(std::string& text) {
    // Changes ASCII letters only, so the result does not depend on the locale.
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

std::optional<int> ParsePort(std::string_view text) {
    int port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    // The end check refuses trailing text such as "80x"; a number too large for an int comes back
    // as an error.
    if (error != std::errc{} || end != text.data() + text.size() || port < 1 || port > 65535) return std::nullopt;
    return port;
}

}  // namespace

std::string Url::ForLog() const { return Origin() + target.substr(0, target.find('?')); }

bool Url::IsLoopback() const {
    if (host == "localhost") return true;
    in_addr v4{};
    if (::inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return ::inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

Url Url::Child(std::string_view name) const {
    Url child = *this;
    std::string path = target.substr(0, target.find('?'));
    // Adds a slash only where none ends the path: "/v1?x=1" and "/v1/" both give "/v1/models" for
    // "models". The name goes in unescaped.
    if (!path.ends_with('/')) path += '/';
    child.target = path + std::string(name);
    return child;
}

std::optional<Url> ParseUrl(std::string_view text, std::string* why) {
    if (HasControlOrSpace(text)) return Refuse(why, "the address holds spaces or control characters");
    // Goes first, so that a "/", "?" or "@" inside the fragment cannot affect the cuts below.
    text = text.substr(0, text.find('#'));
    const auto schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos) return Refuse(why, "the address has no scheme (http:// or https://)");
    Url url;
    url.scheme = std::string(text.substr(0, schemeEnd));
    ToLower(url.scheme);
    if (url.scheme != "http" && url.scheme != "https") return Refuse(why, "only http and https addresses are supported");
    const auto rest = text.substr(schemeEnd + 3);
    const auto pathStart = rest.find_first_of("/?");
    url.authority = std::string(rest.substr(0, pathStart));
    // Looks at the authority alone; an "@" in the path or query is accepted.
    if (url.authority.find('@') != std::string::npos)
        return Refuse(why, "user names and passwords do not belong in the address");
    std::string_view port;
    if (!SplitAuthority(url.authority, url.host, port) || url.host.empty())
        return Refuse(why, "the address has no valid host");
    // IsLoopback compares with lowercase "localhost" and relies on this.
    ToLower(url.host);
    // Also the case for "host:", where a colon has no number after it.
    if (port.empty()) {
        url.port = url.scheme == "https" ? 443 : 80;
    } else if (const auto parsed = ParsePort(port)) {
        url.port = *parsed;
    } else {
        return Refuse(why, "the port must be a number from 1 to 65535");
    }
    url.target = pathStart == std::string_view::npos ? "/" : std::string(rest.substr(pathStart));
    if (url.target.starts_with('?')) url.target.insert(0, "/");
    return url;
}

}  // namespace engine::net
