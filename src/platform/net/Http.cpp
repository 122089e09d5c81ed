/*
 * Checks a request, passes it to an HTTP client kept in a shared library and returns what that
 * client fills in. Perform turns away a bad address, method or header value, and a cancel flag
 * already raised, before it asks for the library, so such calls load nothing. Refusals and a
 * library that cannot be loaded come back as a response with its failure and error set. The
 * outcome of loading is shared by all threads for the rest of the process.
 */
#include "platform/net/Http.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/net/HttpClientModule.h"
#include "platform/net/Url.h"

namespace engine::net {
namespace {

HttpResponse Fail(HttpFailure failure, std::string error) {
    HttpResponse response;
    response.failure = failure;
    response.error = std::move(error);
    return response;
}

// The explicit length 3 keeps the NUL in the set; built from the bare literal, the string would
// end before it and only CR and LF would be found.
bool BreaksHeader(const std::string& value) { return value.find_first_of(std::string("\r\n\0", 3)) != std::string::npos; }

// The client module beside the program, else where this build put it (as a build's own
// library path would).
std::vector<std::filesystem::path> ModulePlaces() {
    std::vector<std::filesystem::path> places;
    std::error_code ec;
    // With the error_code overload an unreadable link just leaves this place out instead of
    // throwing.
    if (const auto program = std::filesystem::read_symlink("/proc/self/exe", ec); !ec)
        places.push_back(program.parent_path() / kHttpClientModuleFile);
    places.emplace_back(NF_HTTP_CLIENT_MODULE);
    return places;
}

// Loaded once, by the first exchange, and kept; null with the loader's reason when missing.
HttpExchangeCall ClientModule(std::string& why) {
    static std::once_flag once;
    static HttpExchangeCall call = nullptr;
    static std::string failure;
    // A failed search is final too: later calls get the same null and reason without trying again.
    // Threads arriving meanwhile wait here, so the statics need no lock of their own.
    std::call_once(once, [] {
        for (const auto& place : ModulePlaces()) {
            void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!module) {
                const char* error = dlerror();
                failure = error ? error : place.string();
                continue;
            }
            call = reinterpret_cast<HttpExchangeCall>(dlsym(module, kHttpExchangeSymbol));
            if (call) return;
            failure = place.string() + " has no " + kHttpExchangeSymbol;
        }
    });
    // This may hold the first place's error even when the second place worked, so it means
    // something only when the returned call is null.
    why = failure;
    return call;
}

}  // namespace

HttpResponse Perform(const HttpRequest& request, const std::atomic<bool>* cancelled) {
    std::string why;
    const auto url = ParseUrl(request.url, &why);
    if (!url) return Fail(HttpFailure::BadRequest, why);
    if (request.method != "GET" && request.method != "PUT")
        return Fail(HttpFailure::BadRequest, "unsupported method " + request.method);
    if (BreaksHeader(request.bearerToken) || BreaksHeader(request.contentType))
        return Fail(HttpFailure::BadRequest, "a header value holds a line break");
    if (cancelled && cancelled->load()) return Fail(HttpFailure::Cancelled, "cancelled");
    const HttpExchangeCall exchange = ClientModule(why);
    if (!exchange) return Fail(HttpFailure::Connection, "no HTTP client: " + why);
    HttpResponse answer;
    exchange(request, {url->Origin(), url->target, url->ForLog()}, cancelled, answer);
    return answer;
}

}  // namespace engine::net
