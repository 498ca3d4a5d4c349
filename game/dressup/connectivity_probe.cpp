// ConnectivityProbe: the GET and its reading, and the worker thread that asks it.
#include "game/dressup/connectivity_probe.h"

#include <algorithm>
#include <thread>

#include "engine/core/log.h"
#include "engine/services/http_client.h"
#include "engine/services/services.h"

namespace glim::ConnectivityProbe {

std::string fetch(HttpClient& http, const std::string& url, int timeoutMs, std::size_t length,
                  std::string& error) {
    HttpResponse r = http.get(url, timeoutMs, length);
    if (r.failed()) {
        error = r.error;
        return {};
    }
    if (r.status < 200 || r.status > 298) return {};
    // Always the full length, NUL-padded, so even an empty body reads as an answer.
    std::string buffer(length, '\0');
    std::copy_n(r.body.begin(), std::min(r.body.size(), length), buffer.begin());
    return buffer;
}

std::shared_ptr<const Answer> start(const std::string& url, int timeoutMs, std::size_t length) {
    auto answer = std::make_shared<Answer>();
    std::shared_ptr<HttpClient> http = Services::share<HttpClient>();
    if (!http) {
        log::warning("Dressup: no HTTP client is installed; counting as offline");
        answer->done = true;
        return answer;
    }
    if (http->answersAtOnce()) {
        answer->online = !fetch(*http, url, timeoutMs, length, answer->error).empty();
        answer->done = true;
        return answer;
    }
    // Detached: the game never waits for it, not even to end a scene or the process; it holds
    // all it uses and touches nothing global (not even the log).
    std::thread([answer, http, url, timeoutMs, length] {
        answer->online = !fetch(*http, url, timeoutMs, length, answer->error).empty();
        answer->done.store(true, std::memory_order_release);
    }).detach();
    return answer;
}

}  // namespace glim::ConnectivityProbe
