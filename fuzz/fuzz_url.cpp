// Addresses from the command line and the environment.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/net/Url.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto url = engine::net::ParseUrl(text, &why);
    if (!url) {
        if (why.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    // The origin and target joined together must parse again to the same host and port, so an
    // address that changes either when written out, such as by losing its port, traps on the next
    // line.
    const auto again = engine::net::ParseUrl(url->Origin() + url->target);
    if (!again || again->host != url->host || again->port != url->port) __builtin_trap();
    (void)url->Child("profile.json").ForLog();
    (void)url->IsTrustedTransport();
    return 0;
}
