// HTTP GET through libcurl with a hard time-out, and the recording client.
#include "engine/services/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "engine/core/log.h"

namespace glim {

namespace {

// Runs one blocking GET per call on a fresh curl handle, which EasyDeleter frees on every way out.
// libcurl passes the body in pieces to writeBody, which fills the response through a Sink up to
// the byte limit and then aborts the transfer. Afterwards get reads sink.full to tell that wanted
// stop from a real failure. The recording client sends nothing and hands back its prepared
// response, cut to the same limit.
struct EasyDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

struct Sink {
    std::string* body;
    std::size_t limit;
    bool full = false;
};

std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    std::size_t n = size * count;
    // The inner min keeps the unsigned subtraction from wrapping. With limit 10, 8 bytes held and
    // 5 arriving, room is 2: two bytes are kept and the transfer stops.
    std::size_t room = sink->limit - std::min(sink->limit, sink->body->size());
    sink->body->append(data, std::min(n, room));
    if (n > room) {
        // Enough has been read: stop the transfer instead of downloading the rest.
        sink->full = true;
        return 0;
    }
    return n;
}

}  // namespace

CurlHttpClient::CurlHttpClient() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResponse CurlHttpClient::get(const std::string& url, int timeoutMs, std::size_t maxBodyBytes) {
    HttpResponse out;
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl) {
        out.error = "could not create an HTTP request";
        return out;
    }
    // libcurl takes 0 as no limit on the whole transfer, so zero and negative values become 1 ms.
    long timeout = std::max(1, timeoutMs);
    char errors[CURL_ERROR_SIZE] = {};
    Sink sink{&out.body, maxBodyBytes};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeout);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, timeout);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    // The address comes from settings: never let it (or a redirection) read files or other
    // protocols.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errors);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &writeBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);

    CURLcode rc = curl_easy_perform(c);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    out.status = static_cast<int>(status);
    // A status such as 404 leaves rc at CURLE_OK, so failed() is false and only status tells.
    if (rc != CURLE_OK && !(rc == CURLE_WRITE_ERROR && sink.full)) {
        out.error = errors[0] ? errors : curl_easy_strerror(rc);
        out.body.clear();
    }
    return out;
}

HttpResponse RecordingHttpClient::get(const std::string& url, int, std::size_t maxBodyBytes) {
    requested.push_back(url);
    log::info("http get: {}", url);
    // A copy, so that cutting the body leaves response whole for later calls.
    HttpResponse r = response;
    if (r.body.size() > maxBodyBytes) r.body.resize(maxBodyBytes);
    return r;
}

}  // namespace glim
