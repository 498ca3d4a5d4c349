// Sharing: the desktop's mail composer (or the picture's folder), and the recording sheet.
#include "engine/services/share_sheet.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace glim {

namespace {

bool plainText(const std::string& s) {
    for (char c : s) {
        auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\n' && c != '\t' && c != '\r') || u == 0x7f) return false;
    }
    return true;
}

/// Starts the program with these arguments; 0 when it could not be started.
pid_t spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return 0;
    return pid;
}

/// The exit status of a started program; -1 when it did not exit normally.
int waitFor(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

void openFolder(const std::filesystem::path& folder) {
    pid_t pid = spawn({"xdg-open", folder.string()});
    if (pid == 0) {
        log::warning("share: there is no mail composer, and {} could not be opened",
                     folder.string());
        return;
    }
    log::info("share: no mail composer; opened the folder {}", folder.string());
    waitFor(pid);
}

std::string oneLine(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\n')
            out += "\\n";
        else if (c != '\r')
            out += c;
    }
    return out;
}

}  // namespace

bool ShareSheet::isAcceptable(const ShareRequest& request) {
    std::error_code ec;
    const std::string file = request.file.string();
    if (file.empty() || !plainText(file) || file.find('\n') != std::string::npos) return false;
    if (!std::filesystem::is_regular_file(request.file, ec)) return false;
    return plainText(request.subject) && plainText(request.text);
}

bool DesktopShareSheet::share(const ShareRequest& request) {
    if (!isAcceptable(request)) {
        log::warning("share: refused the request for '{}'", request.file.string());
        return false;
    }
    const std::filesystem::path file = std::filesystem::absolute(request.file);
    pid_t pid = spawn({"xdg-email", "--subject", request.subject, "--body", request.text,
                       "--attach", file.string()});
    const std::filesystem::path folder = file.parent_path();
    if (pid == 0) {
        // No xdg-email at all: the player can still pick the picture up from its folder.
        std::thread([folder] { openFolder(folder); }).detach();
        return true;
    }
    log::info("share: opened the mail composer with {}", file.string());
    // Waited for in the background, so that the game never waits for the composer; a composer
    // that could not be found or started leads to the folder instead.
    std::thread([pid, folder] {
        if (waitFor(pid) != 0) openFolder(folder);
    }).detach();
    return true;
}

bool RecordingShareSheet::share(const ShareRequest& request) {
    if (!isAcceptable(request)) {
        log::warning("share: refused the request for '{}'", request.file.string());
        return false;
    }
    shared.push_back(request);
    log::info("share: {} | {} | {}", request.file.string(), oneLine(request.subject),
              oneLine(request.text));
    return true;
}

}  // namespace glim
