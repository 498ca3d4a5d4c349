// Opening links: checked addresses, handed to xdg-open as one argument.
#include "engine/services/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/core/log.h"
#include "engine/services/services.h"

// Checks link addresses and hands them to the installed opener. openUrl applies isAllowed, finds
// the UrlOpener in Services and calls its open. The desktop opener checks again, since open can be
// called directly, while the recording one keeps whatever it is given.
extern char** environ;

namespace glim {

bool UrlOpener::isAllowed(const std::string& url) {
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and count
    // as control characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    for (const char* scheme : {"http://", "https://", "market://"})
        if (url.rfind(scheme, 0) == 0 && url.size() > std::string(scheme).size()) return true;
    return false;
}

bool UrlOpener::openUrl(const std::string& url) {
    if (!isAllowed(url)) {
        log::warning("link refused: {}", url);
        return false;
    }
    UrlOpener* opener = Services::find<UrlOpener>();
    if (!opener) {
        log::warning("no link opener installed; not opening {}", url);
        return false;
    }
    return opener->open(url);
}

bool DesktopUrlOpener::open(const std::string& url) {
    if (!isAllowed(url)) return false;
    std::string program = "xdg-open";
    std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        log::warning("could not open {}: xdg-open is not available", url);
        return false;
    }
    // Reap it in the background so no zombie is left and the game never waits for a browser.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    log::info("opened link: {}", url);
    // True means that xdg-open was started, not that it managed to open the link.
    return true;
}

bool RecordingUrlOpener::open(const std::string& url) {
    opened.push_back(url);
    log::info("open url: {}", url);
    return true;
}

}  // namespace glim
