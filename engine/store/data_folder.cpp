// Data folder resolution and the atomic file write.
#include "engine/store/data_folder.h"

#include <fcntl.h>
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

std::optional<fs::path> currentFolder;

std::string errnoText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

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

std::string fileTimestamp() {
    return localTimeText("%Y%m%d-%H%M%S");
}

bool writeFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes) {
    static std::atomic<unsigned> counter{0};
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        log::error("Cannot save {}: cannot create its folder: {}", path.string(), ec.message());
        return false;
    }

    // Appended piece by piece: g++ 12 at -O3 warns falsely on `"." + std::string`.
    std::string tempName = ".";
    tempName += path.filename().string();
    tempName += ".tmp-";
    tempName += std::to_string(::getpid());
    tempName += '-';
    tempName += std::to_string(counter++);
    const fs::path temp = folder / tempName;
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        log::error("Cannot save {}: cannot create {}: {}", path.string(), temp.string(),
                   errnoText(errno));
        return false;
    }
    auto fail = [&](const char* step, int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        log::error("Cannot save {}: {} failed: {}", path.string(), step, errnoText(err));
        return false;
    };
    if (!writeAll(fd, bytes.data(), bytes.size())) return fail("write", errno);
    if (!fsyncRetrying(fd)) return fail("fsync", errno);
    int closed = ::close(fd);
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
