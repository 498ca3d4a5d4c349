// The connectivity probe through the libcurl client, against a tiny HTTP server on 127.0.0.1 that
// the test runs itself: which answers count as online, what the probe returns, and how long a
// silent server can hold the game.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/http_client.h"
#include "engine/services/services.h"
#include "engine/store/settings_store.h"
#include "game/dressup/dressup.h"
#include "support/test_world.h"

namespace glim {
namespace {

/// Answers GETs by path, one thread per connection; "/hang" never answers.
class LocalHttpServer {
  public:
    // Binds to the loopback address and starts the accepting thread last, when the socket is
    // listening and the port is known.
    LocalHttpServer() {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free one, so test programs can run side by side;
        // getsockname then reads back which it was.
        addr.sin_port = 0;
        if (::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listen_, 16) != 0)
            throw std::runtime_error("cannot listen on 127.0.0.1");
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    // The order matters. Once the acceptor has ended no worker can be added, so the list can be
    // joined to its end, and the socket is closed only when no thread polls it. Joining under the
    // lock can't block, because serve never takes it.
    ~LocalHttpServer() {
        stop_ = true;
        acceptor_.join();
        std::lock_guard lock(mutex_);
        for (auto& t : workers_) t.join();
        ::close(listen_);
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    /// A port that nothing listens on.
    static std::string closedPortUrl() {
        // Binding without listening makes the system name a free port. After the close nothing
        // accepts there, so a connection is refused instead of timing out.
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(s);
        return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
    }

  private:
    // Each extra header must bring its own line end, as "Location: /ok\r\n" does, because the
    // blank line that ends the headers follows directly. The length and the announced close tell
    // the client where the body stops.
    static std::string response(int status, const std::string& body,
                                const std::string& extra = {}) {
        return "HTTP/1.1 " + std::to_string(status) +
               " X\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n" + extra + "\r\n" + body;
    }

    // The paths 299 and 300 sit on either side of the hundreds boundary, and the long body is far
    // beyond the 80 characters the probe returns. An unknown path gets a 500.
    std::string answerFor(const std::string& path) const {
        if (path == "/ok") return response(200, "hello");
        if (path == "/empty") return response(200, "");
        if (path == "/no-content") return response(204, "");
        if (path == "/long") return response(200, std::string(200000, 'x'));
        if (path == "/299") return response(299, "almost");
        if (path == "/300") return response(300, "choices");
        if (path == "/404") return response(404, "missing");
        if (path == "/redirect") return response(302, "", "Location: /ok\r\n");
        if (path == "/to-file") return response(302, "", "Location: file:///etc/hostname\r\n");
        return response(500, "");
    }

    void acceptLoop() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            // Polling for 20 milliseconds at a time, instead of blocking in accept, lets the loop
            // notice stop_ soon after it is set.
            if (::poll(&p, 1, 20) <= 0) continue;
            int c = ::accept(listen_, nullptr, nullptr);
            if (c < 0) continue;
            std::lock_guard lock(mutex_);
            workers_.emplace_back([this, c] { serve(c); });
        }
    }

    void serve(int c) {
        std::string request;
        char buf[1024];
        // A request may arrive in pieces, so reading goes on until the blank line that ends the
        // headers. The short poll lets a silent client be abandoned when the server stops.
        while (!stop_ && request.find("\r\n\r\n") == std::string::npos) {
            pollfd p{c, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            ssize_t n = ::read(c, buf, sizeof buf);
            if (n <= 0) break;
            request.append(buf, static_cast<std::size_t>(n));
        }
        // In "GET /ok HTTP/1.1" the text between the first two blanks is "/ok". Without any blank
        // the path is empty and is answered with a 500.
        auto first = request.find(' ');
        auto second = request.find(' ', first + 1);
        std::string path =
            first == std::string::npos ? "" : request.substr(first + 1, second - first - 1);
        // The connection stays open without a byte being sent, so the client's own time-out has to
        // end the wait.
        if (path == "/hang") {
            while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } else {
            std::string out = answerFor(path);
            std::size_t sent = 0;
            while (sent < out.size()) {
                // A send may take just a part, hence the loop. MSG_NOSIGNAL turns a closed
                // connection into an error result; otherwise the signal would kill the test
                // program when a client stops reading early.
                ssize_t n = ::send(c, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;  // the client stopped reading
                sent += static_cast<std::size_t>(n);
            }
        }
        ::close(c);
    }

    int listen_ = -1;
    int port_ = 0;
    // Set by the destructor's thread and read by the acceptor and the workers, so it has to be
    // atomic.
    std::atomic<bool> stop_{false};
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<std::thread> workers_;
};

// Each test gets a server of its own, on its own port. Being declared after the world, the server
// is stopped first at the end.
struct ConnectivityProbe : ::testing::Test {
    test::TestWorld world;
    LocalHttpServer server;
    Dressup* dressup = nullptr;

    void SetUp() override {
        // The tests write ProbeUrl, and an in-memory store keeps that out of stored settings.
        SettingsStore::setCurrent(SettingsStore::openInMemory());
        Services::set<HttpClient>(std::make_shared<CurlHttpClient>());
        world.emptyScene();
        dressup = &GameObject::create("Probe").addComponent<Dressup>();
    }
    void TearDown() override {
        Services::reset<HttpClient>();
        SettingsStore::setCurrent(nullptr);
    }
    // The probe returns a fixed 80 characters, filled up with zero characters: "hello" is followed
    // by 75 of them. The body must not exceed 80, or the result would grow with it.
    static std::string padded(const std::string& body) {
        std::string out(80, '\0');
        out.replace(0, body.size(), body);
        return out;
    }
};

TEST_F(ConnectivityProbe, OnlineExactlyForStatusesFrom200To298) {
    struct Case {
        const char* path;
        std::string result;
    };
    // An online answer with an empty body still gives 80 zero characters, so it differs from the
    // empty string that means offline.
    const Case cases[] = {
        {"/ok", padded("hello")},
        {"/empty", std::string(80, '\0')},
        {"/no-content", std::string(80, '\0')},
        {"/long", std::string(80, 'x')},
        {"/redirect", padded("hello")},
        {"/299", ""},
        {"/300", ""},
        {"/404", ""},
        {"/to-file", ""},  // a redirection may not leave http
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string got = dressup->GetHtmlFromUri(server.url(c.path));
        EXPECT_EQ(got, c.result);
        SettingsStore::current().setString("ProbeUrl", server.url(c.path));
        // CheckForInternet reads its address from the setting, so both ways into the probe are
        // held to the same table.
        EXPECT_EQ(dressup->CheckForInternet(), !c.result.empty());
    }
}

TEST_F(ConnectivityProbe, AClosedPortIsOfflineAtOnce) {
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(dressup->GetHtmlFromUri(LocalHttpServer::closedPortUrl()), "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    // Text that isn't an address counts as offline too, without an exception.
    EXPECT_EQ(dressup->GetHtmlFromUri("not a url"), "");
}

TEST_F(ConnectivityProbe, ASilentServerHoldsTheGameNoLongerThanTheTimeOut) {
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(dressup->GetHtmlFromUri(server.url("/hang")), "");
    auto waited = std::chrono::steady_clock::now() - start;
    // The lower bound, with 100 milliseconds of slack, proves that the probe really waited instead
    // of failing early; the upper one that it then gave up.
    EXPECT_GE(waited, std::chrono::milliseconds(Dressup::ProbeTimeoutMs - 100));
    EXPECT_LT(waited, std::chrono::milliseconds(Dressup::ProbeTimeoutMs + 1000));
}

TEST_F(ConnectivityProbe, WatchingAnAdvertAsksOffTheMainThreadAndAnswersOnAFrame) {
    SettingsStore::current().setString("ProbeUrl", server.url("/hang"));
    log::clearCaptured();
    auto start = std::chrono::steady_clock::now();
    dressup->WatchAdToUnlockItem();
    dressup->WatchAdToUnlockItem();  // a second tap while it waits asks nothing more
    // The server never answers, so returning within half a second is possible only if the request
    // runs elsewhere.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500))
        << "the tap waited for the network";
    EXPECT_TRUE(log::contains("still being checked"));
    int frames = 0;
    // The answer is handed over during a step, so the world has to keep running. The ten seconds
    // stop the loop if no answer ever comes.
    while (!log::contains("Internet Not Available") &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        world.step();
        ++frames;
        // The probe waits in real time on another thread, while steps alone could race through
        // their frames; the pause lets the two advance together.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(log::contains("toast \"Internet Not Available\""));
    EXPECT_GT(frames, 50) << "frames ran while the probe waited";
    EXPECT_GE(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(Dressup::ProbeTimeoutMs - 100));

    // Online: the answer comes too, on a later frame, and moves on to the advert.
    SettingsStore::current().setString("ProbeUrl", server.url("/ok"));
    // The log is emptied so that the loop below can react only to messages from the new tap. That
    // tap also shows that the earlier wait has ended and a new question is accepted.
    log::clearCaptured();
    dressup->WatchAdToUnlockItem();
    for (int i = 0; i < 400 && !log::contains("Ad Not Loaded"); ++i) {
        world.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // This message belongs to the advert step, so seeing it proves that the online answer was
    // passed on.
    EXPECT_TRUE(log::contains("toast \"Ad Not Loaded\""));
}

TEST_F(ConnectivityProbe, TheClientReadsOnlyWhatIsAskedAndNothingButHttp) {
    CurlHttpClient http;
    HttpResponse all = http.get(server.url("/long"), 2000);
    EXPECT_FALSE(all.failed()) << all.error;
    EXPECT_EQ(all.body.size(), 200000u);
    // The last argument limits the body to 10 characters. Stopping early on purpose must not count
    // as a failure, and the status stays readable.
    HttpResponse some = http.get(server.url("/long"), 2000, 10);
    EXPECT_FALSE(some.failed()) << some.error;
    EXPECT_EQ(some.status, 200);
    EXPECT_EQ(some.body, std::string(10, 'x'));
    HttpResponse file = http.get("file:///etc/hostname", 2000);
    EXPECT_TRUE(file.failed());
    EXPECT_EQ(file.body, "");
    auto start = std::chrono::steady_clock::now();
    // The time-out is given in milliseconds for each call: 300 here, with a second of slack in the
    // check below.
    EXPECT_TRUE(http.get(server.url("/hang"), 300).failed());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1300));
}

}  // namespace
}  // namespace glim
