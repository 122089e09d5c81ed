#pragma once
// What the kernel has received on a TCP socket so far, headers, body and TLS records alike.
// Lets a watcher bound an exchange's memory without being part of the HTTP client's reads.
#include <cstdint>
#include <optional>

namespace engine::net {

// Nothing when `fd` is not a TCP socket (closed already, for example).
std::optional<std::uint64_t> BytesReceived(int fd);

}  // namespace engine::net
