// The page cannot block its only thread on an exchange, so the blocking form answers at once
// that it is not available here; the services treat that as an unreachable peer.
#include "platform/net/Http.h"

namespace engine::net {

HttpResponse Perform(const HttpRequest&, const std::atomic<bool>*) {
    HttpResponse response;
    response.failure = HttpFailure::Connection;
    response.error = "blocking HTTP exchanges are not available in the browser build";
    return response;
}

}  // namespace engine::net
