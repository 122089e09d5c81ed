// HTTP in the page: the browser's fetch, which never blocks the page's only thread. Only
// https leaves the page, plus plain http back to the page's own origin (a local test server).
// Unlike the desktop's client, the browser follows redirects itself.
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/Http.h"
#include "platform/net/SerialWorker.h"
#include "platform/net/Url.h"

namespace engine::net {
namespace {

EM_JS(void, nf_js_page_origin, (char* out, int size), { stringToUTF8(location.origin, out, size); });

std::string PageOrigin() {
    char origin[512] = "";
    nf_js_page_origin(origin, sizeof origin);
    return origin;
}

HttpResponse Failure(HttpFailure failure, std::string error) {
    HttpResponse response;
    response.failure = failure;
    response.error = std::move(error);
    return response;
}

bool BreaksHeader(const std::string& value) { return value.find_first_of(std::string("\r\n\0", 3)) != std::string::npos; }

// Why the page must not send this request, or "" when it may.
std::string Refusal(const HttpRequest& request) {
    std::string why;
    const auto url = ParseUrl(request.url, &why);
    if (!url) return why;
    if (url->scheme != "https" && url->Origin() != PageOrigin())
        return "plain http leaves the page only for its own origin: " + url->ForLog();
    if (request.method != "GET" && request.method != "PUT") return "unsupported method " + request.method;
    if (BreaksHeader(request.bearerToken) || BreaksHeader(request.contentType)) return "a header value holds a line break";
    return "";
}

// One exchange in flight; owned by the fetch's callbacks until it settles.
struct FetchCall {
    HttpRequest request;
    std::function<void(HttpResponse)> answer;  // called once
    std::shared_ptr<const std::atomic<bool>> cancelled;
    double started = 0;
    std::vector<std::string> headerText;
    std::vector<const char*> headers;
    bool settled = false;
    bool closing = false;  // closed by us half-way: the close reports an error we ignore

    void Settle(HttpResponse response) {
        if (settled) return;
        settled = true;
        if (cancelled->load() && response.failure == HttpFailure::None) response = Failure(HttpFailure::Cancelled, "cancelled");
        answer(std::move(response));
    }
};

std::map<std::string, std::string> ResponseHeaders(emscripten_fetch_t* fetch) {
    std::map<std::string, std::string> headers;
    const std::size_t length = emscripten_fetch_get_response_headers_length(fetch);
    std::string raw(length + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, raw.data(), raw.size());
    char** pairs = emscripten_fetch_unpack_response_headers(raw.c_str());
    for (char** p = pairs; p && p[0] && p[1]; p += 2) {
        std::string name = p[0];
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string value = p[1];
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
        headers[name] = value;
    }
    emscripten_fetch_free_unpacked_response_headers(pairs);
    return headers;
}

void Finished(emscripten_fetch_t* fetch) {
    auto* call = static_cast<FetchCall*>(fetch->userData);
    if (call->closing) return;
    HttpResponse response;
    if (fetch->status == 0) {
        // No answer at all: the browser does not say why, only whether the time ran out.
        const bool late = emscripten_get_now() - call->started >= static_cast<double>(call->request.timeout.count()) * 0.95;
        response = late ? Failure(HttpFailure::Timeout, "no answer from " + call->request.url + " in time")
                        : Failure(HttpFailure::Connection, "cannot reach " + call->request.url);
    } else if (static_cast<std::size_t>(fetch->numBytes) > call->request.maxBodyBytes) {
        response = Failure(HttpFailure::TooLarge, "the answer is larger than " + std::to_string(call->request.maxBodyBytes) + " bytes");
    } else {
        response.status = fetch->status;
        response.body.assign(fetch->data ? fetch->data : "", static_cast<std::size_t>(fetch->numBytes));
        response.headers = ResponseHeaders(fetch);
    }
    call->Settle(std::move(response));
    emscripten_fetch_close(fetch);
    delete call;
}

void Progress(emscripten_fetch_t* fetch) {
    auto* call = static_cast<FetchCall*>(fetch->userData);
    const bool tooLarge = fetch->totalBytes > call->request.maxBodyBytes ||
                          fetch->dataOffset + fetch->numBytes > call->request.maxBodyBytes;
    if (!tooLarge && !call->cancelled->load()) return;
    call->Settle(tooLarge ? Failure(HttpFailure::TooLarge, "the answer is larger than " + std::to_string(call->request.maxBodyBytes) + " bytes")
                          : Failure(HttpFailure::Cancelled, "cancelled"));
    call->closing = true;
    emscripten_fetch_close(fetch);  // aborts the transfer, reporting it to Finished at once
    delete call;
}

}  // namespace

// The blocking form has no place in the page: it answers at once that it is not available,
// which its callers treat as an unreachable peer.
HttpResponse Perform(const HttpRequest& request, const std::atomic<bool>*) {
    return Failure(HttpFailure::Connection, "a blocking exchange with " + request.url + " is not available in the browser");
}

namespace {

// Starts the fetch; `call` is the callbacks' from here on.
void Start(FetchCall* call) {
    if (std::string why = Refusal(call->request); !why.empty()) {
        call->Settle(Failure(HttpFailure::BadRequest, why));
        delete call;
        return;
    }
    const HttpRequest& r = call->request;
    if (!r.bearerToken.empty()) call->headerText.insert(call->headerText.end(), {"Authorization", "Bearer " + r.bearerToken});
    if (r.method == "PUT" && !r.contentType.empty()) call->headerText.insert(call->headerText.end(), {"Content-Type", r.contentType});
    for (const std::string& text : call->headerText) call->headers.push_back(text.c_str());
    call->headers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, r.method.c_str(), sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(r.timeout.count());
    attr.requestHeaders = call->headers.data();
    if (r.method == "PUT") {
        attr.requestData = r.body.data();
        attr.requestDataSize = r.body.size();
    }
    attr.userData = call;
    attr.onsuccess = Finished;
    attr.onerror = Finished;
    attr.onprogress = Progress;
    call->started = emscripten_get_now();
    emscripten_fetch(&attr, r.url.c_str());
}

}  // namespace

Promise<std::optional<HttpResponse>> SerialWorker::ExchangeWhenDue(std::function<std::optional<HttpRequest>()> makeRequest) {
    Promise<std::optional<HttpResponse>> promise;
    auto epoch = CurrentEpoch();
    Enqueue([shared = shared_, epoch, promise, makeRequest = std::move(makeRequest)] {
        if (epoch->abandoned) return;
        const auto deliver = [promise, epoch](std::optional<HttpResponse> response) {
            PostToMainThread([p = promise, e = epoch, r = std::move(response)]() mutable {
                if (!e->abandoned) p.Resolve(std::move(r));
            });
        };
        std::optional<HttpRequest> request = makeRequest();
        if (!request) {
            deliver(std::nullopt);
            return;
        }
        shared->held = true;  // the next job waits for this answer
        auto* call = new FetchCall;
        call->request = std::move(*request);
        call->cancelled = std::shared_ptr<const std::atomic<bool>>(epoch, &epoch->cancelled);
        call->answer = [deliver, shared](HttpResponse response) {
            deliver(std::move(response));
            Release(shared);
        };
        Start(call);
    });
    return promise;
}

}  // namespace engine::net
