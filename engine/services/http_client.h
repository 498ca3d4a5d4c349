// HttpClient: plain HTTP GET requests for the device; libcurl on the desktop, a recording one in
// tests and headless runs.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace glim {

struct HttpResponse {
    /// The final status code after redirections; 0 when no response arrived.
    int status = 0;
    /// At most the requested number of bytes of the body.
    std::string body;
    /// Empty on success; what went wrong otherwise (no network, time-out, ...).
    std::string error;

    bool failed() const { return !error.empty(); }
};

class HttpClient {
  public:
    static constexpr std::size_t WholeBody = std::numeric_limits<std::size_t>::max();

    virtual ~HttpClient() = default;
    /// Sends a GET and waits for the answer, at most `timeoutMs` milliseconds in all. Redirections
    /// are followed. Only the first `maxBodyBytes` of the body are read; the rest is not fetched.
    /// Blocks the calling thread.
    virtual HttpResponse get(const std::string& url, int timeoutMs,
                             std::size_t maxBodyBytes = WholeBody) = 0;
    /// True when get answers at once without touching the network (a stand-in): callers may ask
    /// it on the main thread and stay repeatable frame for frame.
    virtual bool answersAtOnce() const { return false; }
};

/// libcurl, http and https only (redirections too), no signals, one handle per request. Safe to
/// use from several threads at once.
class CurlHttpClient : public HttpClient {
  public:
    CurlHttpClient();
    HttpResponse get(const std::string& url, int timeoutMs,
                     std::size_t maxBodyBytes = WholeBody) override;
};

/// Tests and headless runs: answers every request with `response` and records the addresses.
class RecordingHttpClient : public HttpClient {
  public:
    HttpResponse get(const std::string& url, int timeoutMs,
                     std::size_t maxBodyBytes = WholeBody) override;
    bool answersAtOnce() const override { return true; }

    HttpResponse response{204, "", ""};
    std::vector<std::string> requested;
};

}  // namespace glim
