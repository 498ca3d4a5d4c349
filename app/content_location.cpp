// Finds the content folder relative to the program, so an installed or copied game starts.
#include "app/content_location.h"

#include <system_error>

namespace glim::app {

namespace fs = std::filesystem;

#ifndef GLIM_CONTENT_FROM_BINDIR
// A build can define this itself for another install layout. The path is taken from the program's
// folder, not the current one.
#define GLIM_CONTENT_FROM_BINDIR "../share/glimmerly"
#endif

bool isContentFolder(const fs::path& dir) {
    std::error_code ec;
    // Without the empty check, an empty path would test "scenes" under the current folder.
    return !dir.empty() && fs::is_directory(dir / "scenes", ec);
}

// Works on the path text alone, without touching the disk. For /opt/game/bin/glimmerly the
// candidates are /opt/game/share/glimmerly, then /opt/game/content.
std::vector<fs::path> contentCandidates(const fs::path& executable) {
    const fs::path bin = executable.parent_path();
    return {(bin / GLIM_CONTENT_FROM_BINDIR).lexically_normal(),
            (bin / ".." / "content").lexically_normal()};
}

fs::path executablePath(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self;
    // Reached only when /proc/self/exe can't be read.
    if (!argv0 || !*argv0) return {};
    return fs::absolute(argv0, ec).lexically_normal();
}

// Sets either `folder` or `error`, never both. A given folder without content is an error and
// doesn't fall back to the candidates, so a mistyped path can't quietly start other content.
ContentLookup findContent(const std::string& given, const fs::path& executable) {
    ContentLookup r;
    if (!given.empty()) {
        if (isContentFolder(given))
            r.folder = fs::path(given);
        else
            r.error = "'" + given + "' given by --content holds no game content (no scenes folder)";
        return r;
    }
    std::string tried;
    for (const fs::path& c : contentCandidates(executable)) {
        if (isContentFolder(c)) {
            r.folder = c;
            return r;
        }
        tried += (tried.empty() ? "" : ", ") + c.string();
    }
    r.error = "no game content found (looked in " + tried + "); give its folder with --content DIR";
    return r;
}

}  // namespace glim::app
