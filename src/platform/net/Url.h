#pragma once
// http and https addresses, parsed once at the edge so the rest of the code never guesses.
#include <optional>
#include <string>
#include <string_view>

namespace engine::net {

struct Url {
    std::string scheme;     // "http" or "https"
    std::string authority;  // host[:port] as written ("[::1]:8080" keeps its brackets)
    std::string host;       // without brackets
    int port = 0;           // the explicit port, else the scheme's default
    std::string target;     // path and query, at least "/"

    // "scheme://authority", what the HTTP client connects to.
    std::string Origin() const { return scheme + "://" + authority; }
    // Origin and path without the query, which may carry keys: the form logs show.
    std::string ForLog() const;
    bool IsLoopback() const;
    // https, or plain http to this machine: a peer that cannot be impersonated on the way.
    bool IsTrustedTransport() const { return scheme == "https" || IsLoopback(); }
    // This address with "/" + name appended to its path (the query is dropped).
    Url Child(std::string_view name) const;
};

// Accepts "http://host[:port][/path][?query]" and the same for https. Refuses other schemes,
// user names or passwords in the address, an empty host, a port outside 1..65535, and
// control characters or spaces anywhere. A fragment ("#...") is dropped. On refusal returns
// nothing and, when `why` is given, says why.
std::optional<Url> ParseUrl(std::string_view text, std::string* why = nullptr);

}  // namespace engine::net
