// Data folder resolution and the atomic file write.
#include "engine/store/data_folder.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/core/clock_text.h"
#include "engine/core/log.h"

namespace glim {
namespace fs = std::filesystem;

namespace {

// Finds the folder for the game's data and saves files so that a reader sees either the old
// content or the new under the final name. currentFolder is the shared state: setCurrent or the
// first call of current fills it, and until then staysInside, which each save asks, limits
// nothing. A save goes to a temporary file beside its target and is renamed over it.
// removeStaleTempFiles deletes such files once their process has ended; tempFileOwner parses the
// names that writeFileAtomically builds, so the two must change together.
std::optional<fs::path> currentFolder;

std::string errnoText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

// Loops because write may take only part of the data: of 10 bytes, a return of 4 moves data on by
// 4 and leaves 6 to go. On failure errno is left for the caller to report.
bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool fsyncRetrying(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

}  // namespace

// Relative values are ignored, as the XDG base directory rules ask.
std::optional<fs::path> absoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    fs::path p(value);
    if (!p.is_absolute()) return std::nullopt;
    return p;
}

// The first usable source wins: a non-empty override, XDG_DATA_HOME, HOME, then the working
// directory. With just HOME=/home/p set, the result is /home/p/.local/share/glimmerly. The path is
// returned even when the folder cannot be created.
fs::path DataFolder::resolve(const std::optional<fs::path>& override) {
    fs::path folder;
    if (override && !override->empty()) {
        std::error_code ec;
        folder = fs::absolute(*override, ec);
        if (ec) folder = *override;
    } else if (auto xdg = absoluteFromEnv("XDG_DATA_HOME")) {
        folder = *xdg / "glimmerly";
    } else if (auto home = absoluteFromEnv("HOME")) {
        folder = *home / ".local" / "share" / "glimmerly";
    } else {
        // No usable home: keep the data beside the process rather than nowhere.
        std::error_code ec;
        folder = fs::current_path(ec) / "glimmerly-data";
        log::warning("Neither XDG_DATA_HOME nor HOME is set; keeping game data in {}",
                     folder.string());
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) log::error("Cannot create the data folder {}: {}", folder.string(), ec.message());
    return folder;
}

const fs::path& DataFolder::current() {
    if (!currentFolder) currentFolder = resolve(std::nullopt);
    return *currentFolder;
}

void DataFolder::setCurrent(fs::path folder) {
    currentFolder = std::move(folder);
}

namespace {

bool lexicallyUnder(const fs::path& path, const fs::path& folder) {
    // Against /d, the path /d/a gives "a" and passes; /d itself gives "." and /dx gives "../dx",
    // which do not. An empty result means that no relative path exists, as between an absolute and
    // a relative one.
    fs::path rel = path.lexically_normal().lexically_relative(folder.lexically_normal());
    return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

// "<.name>.tmp-<pid>-<n>", as writeFileAtomically names its temporary files; the pid or 0.
pid_t tempFileOwner(const std::string& name) {
    if (name.size() < 2 || name[0] != '.') return 0;
    auto tmp = name.rfind(".tmp-");
    if (tmp == std::string::npos || tmp == 0) return 0;
    // For ".a.sav.tmp-1234-0" this leaves "1234-0", so the owner is 1234.
    std::string rest = name.substr(tmp + 5);
    auto dash = rest.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == rest.size()) return 0;
    // A second dash is refused here too, since only the first one is exempt.
    for (std::size_t i = 0; i < rest.size(); ++i)
        if (i != dash && (rest[i] < '0' || rest[i] > '9')) return 0;
    try {
        return static_cast<pid_t>(std::stol(rest.substr(0, dash)));
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

bool DataFolder::staysInside(const fs::path& path) {
    if (!currentFolder) return true;
    const fs::path& folder = *currentFolder;
    // Only paths written as lying inside the folder are checked further; one plainly elsewhere, or
    // the folder itself, passes.
    if (!lexicallyUnder(path, folder)) return true;
    std::error_code ec;
    fs::path realFolder = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    // Resolves links in the part of the path that exists and keeps the rest as written, so a
    // target not yet created can be checked. The folder is resolved as well, because it may itself
    // be reached through a link.
    fs::path real = fs::weakly_canonical(path, ec);
    if (ec) return false;
    return lexicallyUnder(real, realFolder);
}

int DataFolder::removeStaleTempFiles(const fs::path& folder) {
    int removed = 0;
    std::error_code ec;
    // Saved files sit at most a folder or two down; deeper is not ours.
    constexpr int MaxDepth = 3;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Depth counts from 0, so entries at depth 3 are still looked at, but folders there are
        // not entered.
        if (it.depth() >= MaxDepth) it.disable_recursion_pending();
        const fs::path& p = it->path();
        pid_t owner = tempFileOwner(p.filename().string());
        // kill takes 0 and negative numbers as process groups, so only a positive owner may go on
        // to it. Signal 0 there merely tests for existence, and EPERM means that the process
        // exists but may not be signalled.
        if (owner <= 0 || !it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        // A process that still runs may be between its write and its rename.
        if (owner == ::getpid() || ::kill(owner, 0) == 0 || errno == EPERM) continue;
        std::error_code rm;
        if (fs::remove(p, rm)) {
            ++removed;
            log::info("Removed {}, left by a save that never finished", p.string());
        }
    }
    return removed;
}

std::string fileTimestamp() {
    return localTimeText("%Y%m%d-%H%M%S");
}

bool writeFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes) {
    // Shared by all threads, so two saves of one path at the same time get different temporary
    // names.
    static std::atomic<unsigned> counter{0};
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        log::error("Cannot save {}: cannot create its folder: {}", path.string(), ec.message());
        return false;
    }
    if (!DataFolder::staysInside(folder)) {
        log::error("Cannot save {}: its folder is a link that leads outside the data folder",
                   path.string());
        return false;
    }
    // symlink_status does not follow links: a link to a folder is no obstacle, since rename
    // replaces the link itself.
    if (fs::symlink_status(path, ec).type() == fs::file_type::directory) {
        // A folder under the file's name would make every save fail; keep it, under a new name.
        const std::string base = path.string() + ".in-the-way-" + fileTimestamp();
        fs::path aside(base);
        for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n)
            aside = fs::path(base + "-" + std::to_string(n));
        fs::rename(path, aside, ec);
        if (ec) {
            log::error(
                "Cannot save {}: a folder of that name is in the way and cannot be moved "
                "({})",
                path.string(), ec.message());
            return false;
        }
        log::warning("A folder stood where {} is saved; kept it as {}", path.string(),
                     aside.filename().string());
    }

    // Appended piece by piece: g++ 12 at -O3 warns falsely on `"." + std::string`.
    std::string tempName = ".";
    tempName += path.filename().string();
    tempName += ".tmp-";
    tempName += std::to_string(::getpid());
    tempName += '-';
    tempName += std::to_string(counter++);
    // Kept in the target's own folder, because rename cannot cross file systems.
    const fs::path temp = folder / tempName;
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        log::error("Cannot save {}: cannot create {}: {}", path.string(), temp.string(),
                   errnoText(errno));
        return false;
    }
    // err is a parameter so that errno is read before close and unlink can change it.
    auto fail = [&](const char* step, int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        log::error("Cannot save {}: {} failed: {}", path.string(), step, errnoText(err));
        return false;
    };
    if (!writeAll(fd, bytes.data(), bytes.size())) return fail("write", errno);
    // The content must reach the disk before the rename, or a power cut could leave the final name
    // on an incomplete file.
    if (!fsyncRetrying(fd)) return fail("fsync", errno);
    int closed = ::close(fd);
    // Keeps fail from closing the descriptor again, when its number may already belong to another
    // file.
    fd = -1;
    if (closed != 0) return fail("close", errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("rename", errno);

    // Without this the rename itself may not survive a power cut. The new content is in place
    // either way, so a failure here is only worth a warning.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0 || !fsyncRetrying(dirFd)) {
        log::warning("Saved {} but could not sync its folder: {}", path.string(), errnoText(errno));
    }
    if (dirFd >= 0) ::close(dirFd);
    return true;
}

bool writeFileAtomically(const fs::path& path, std::string_view bytes) {
    return writeFileAtomically(
        path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                            bytes.size()));
}

}  // namespace glim
