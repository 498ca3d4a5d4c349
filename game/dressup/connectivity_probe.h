// ConnectivityProbe: one GET of the probe address, asked off the main thread so that a slow or
// silent server never holds a frame; the main thread reads the answer when it is there.
#pragma once

#include <atomic>
#include <memory>
#include <string>

namespace glim {

class HttpClient;

namespace ConnectivityProbe {

/// What the probe returns: the first `length` characters of the body, NUL-padded to `length`,
/// for a status from 200 to 298; the empty string for any other status or failure (then `error`
/// says what failed, if anything did). Logs nothing: it runs off the main thread.
std::string fetch(HttpClient& http, const std::string& url, int timeoutMs, std::size_t length,
                  std::string& error);

struct Answer {
    /// Set last, once the fields below hold the answer.
    std::atomic<bool> done{false};
    bool online = false;
    std::string error;
};

/// Starts the probe of `url` with the installed HTTP client. A stand-in client is asked at once
/// (the answer is done on return, so headless runs stay repeatable); the real one on a thread of
/// its own that keeps the client alive until it ends. No client: done at once, offline.
std::shared_ptr<const Answer> start(const std::string& url, int timeoutMs, std::size_t length);

}  // namespace ConnectivityProbe
}  // namespace glim
