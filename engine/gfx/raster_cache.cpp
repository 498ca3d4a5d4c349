// Reading and writing rasterised art in the cache folder.
#include "engine/gfx/raster_cache.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/core/log.h"
#include "engine/store/data_folder.h"

namespace glim {

namespace fs = std::filesystem;

namespace {

// Keeps rasterised pictures on disk, one file each, found by a hash of their source and a size
// string. A file is a fixed header followed by raw pixels, and loading refuses one whose header,
// length or checksum does not fit. Writes can be queued to a background thread, which first trims
// the folder and then stores jobs in order. Loading renews a file's modification time, and
// trimming deletes the oldest times first, so recently used pictures last longest. An empty folder
// path turns loading, storing and trimming off.
constexpr char Magic[8] = {'G', 'L', 'R', 'A', 'S', 'T', '1', '\n'};

// Written and read as raw memory, 32 bytes without padding, in the machine's own byte order. A
// change to the layout calls for a new magic, so that older files are rejected rather than
// misread.
struct Header {
    char magic[8];
    std::uint64_t contents;
    std::uint32_t width, height;
    std::uint64_t checksum;  ///< of the pixels
};

// The seed must be the same when storing and loading; changing it makes existing files fail their
// check.
std::uint64_t checksumOf(const std::vector<Color32>& pixels) {
    return RasterCache::hashOf(
        {reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size() * sizeof(Color32)},
        0x5bd1e995u);
}

}  // namespace

/// One thread writing what storeLater queued, in order.
struct RasterCache::Writer {
    struct Job {
        std::uint64_t contents;
        std::string size;
        Picture picture;
    };
    // Guards jobs, busy and stopping, which the queueing threads and the writer share.
    std::mutex mutex;
    // wake tells the writer about a new job or the stop request; idle tells finish() that the
    // queue has drained.
    std::condition_variable wake, idle;
    std::deque<Job> jobs;
    bool busy = false, stopping = false;
    std::thread thread;

    // The thread starts in the constructor body, when the other members already exist. It keeps a
    // reference to the cache, which therefore has to outlive it.
    explicit Writer(const RasterCache& cache) {
        thread = std::thread([this, &cache] {
            // Runs before the lock is taken, so jobs can be queued while the folder is being
            // scanned.
            cache.prune(DefaultMaxBytes);
            std::unique_lock lock(mutex);
            for (;;) {
                wake.wait(lock, [this] { return stopping || !jobs.empty(); });
                // An empty queue after the wait means stopping is set. While jobs remain they are
                // written first: with three queued at shutdown, all three are processed before the
                // thread ends.
                if (jobs.empty()) return;
                Job job = std::move(jobs.front());
                jobs.pop_front();
                // Set before unlocking, so finish() cannot take an emptied queue for finished work
                // while the last picture is still being written.
                busy = true;
                lock.unlock();
                cache.store(job.contents, job.size, job.picture);
                lock.lock();
                busy = false;
                if (jobs.empty()) idle.notify_all();
            }
        });
    }
    void finish() {
        std::unique_lock lock(mutex);
        idle.wait(lock, [this] { return jobs.empty() && !busy; });
    }
    ~Writer() {
        {
            std::lock_guard lock(mutex);
            // Changed under the mutex, so the writer cannot test its condition, miss the change
            // and then sleep through the notification.
            stopping = true;
        }
        wake.notify_all();
        thread.join();
    }
};

RasterCache::RasterCache(fs::path folder) : folder_(std::move(folder)) {}

RasterCache::~RasterCache() = default;

// Takes the picture by value and moves it into the queue, so the caller need not keep the pixels
// alive. The writer thread starts with the first call that has a folder.
void RasterCache::storeLater(std::uint64_t contents, const std::string& size, Picture picture) {
    if (folder_.empty()) return;
    if (!writer_) writer_ = std::make_unique<Writer>(*this);
    {
        std::lock_guard lock(writer_->mutex);
        writer_->jobs.push_back({contents, size, std::move(picture)});
    }
    writer_->wake.notify_one();
}

void RasterCache::finishWrites() {
    if (writer_) writer_->finish();
}

// Does nothing until the total exceeds maxBytes, then deletes the oldest entries. File errors are
// skipped rather than thrown.
void RasterCache::prune(std::uintmax_t maxBytes) const {
    if (folder_.empty()) return;
    struct Found {
        fs::path path;
        fs::file_time_type when;
        std::uintmax_t bytes;
    };
    std::vector<Found> entries;
    std::uintmax_t total = 0;
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e;
        if (!it->is_regular_file(e)) continue;
        const fs::path& p = it->path();
        const auto when = fs::last_write_time(p, e);
        if (e) continue;
        if (p.filename().string().find(".raster.tmp-") != std::string::npos) {
            // A temporary file younger than an hour may belong to a write in progress; an older
            // one is taken as left behind.
            if (now - when > std::chrono::hours(1)) fs::remove(p, e);
            continue;
        }
        if (p.extension() != ".raster") continue;
        const std::uintmax_t bytes = fs::file_size(p, e);
        if (e) continue;
        entries.push_back({p, when, bytes});
        total += bytes;
    }
    if (total <= maxBytes) return;
    std::sort(entries.begin(), entries.end(),
              [](const Found& a, const Found& b) { return a.when < b.when; });
    // Down to three quarters, so that the next runs do not prune again at once.
    for (const Found& f : entries) {
        // With maxBytes 400, a total of 410 and files of 50, the total goes 360, 310, 260 and
        // stops there, being at most 300. Dividing before multiplying avoids overflow for large
        // limits.
        if (total <= maxBytes / 4 * 3) break;
        std::error_code e;
        if (fs::remove(f.path, e)) total -= f.bytes;
    }
}

fs::path RasterCache::defaultFolder() {
    // Any non-empty value turns the cache off, even "0".
    if (const char* off = std::getenv("GLIMMERLY_NO_ART_CACHE"); off && *off) return {};
    if (auto xdg = absoluteFromEnv("XDG_CACHE_HOME")) return *xdg / "glimmerly";
    if (auto home = absoluteFromEnv("HOME")) return *home / ".cache" / "glimmerly";
    return {};
}

// Not a stable format across machines: words are read in native byte order. 77 bytes take two
// 32-byte steps, one 8-byte step and five single bytes.
std::uint64_t RasterCache::hashOf(std::span<const std::uint8_t> bytes, std::uint64_t seed) {
    // Eight bytes at a time, multiplied and folded (fast enough for megabytes of pixels).
    constexpr std::uint64_t K = 0x9e3779b97f4a7c15ull;
    // Mixing in the length makes inputs that differ only in trailing zero bytes start from
    // different states.
    std::uint64_t h = seed ^ (bytes.size() * K);
    std::size_t i = 0;
    // Four independent lanes of 32 bytes a step, folded together at the end.
    std::uint64_t lane[4] = {h, h + K, h ^ 0xff51afd7ed558ccdull, h - K};
    for (; i + 32 <= bytes.size(); i += 32)
        for (int k = 0; k < 4; ++k) {
            std::uint64_t w;
            // memcpy allows reading a word from an unaligned address.
            std::memcpy(&w, bytes.data() + i + 8 * k, 8);
            lane[k] = (lane[k] ^ (w * K)) * 0xff51afd7ed558ccdull;
            lane[k] ^= lane[k] >> 29;
        }
    for (std::uint64_t l : lane) h = (h ^ l) * 0xff51afd7ed558ccdull;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, bytes.data() + i, 8);
        h = (h ^ (w * K)) * 0xff51afd7ed558ccdull;
        h ^= h >> 29;
    }
    for (; i < bytes.size(); ++i) h = (h ^ bytes[i]) * 0x100000001b3ull;
    // Spreads the high bits into the low ones, so that the last bytes influence the whole result.
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
}

fs::path RasterCache::entryPath(std::uint64_t contents, const std::string& size) const {
    char name[32];
    // Zero-padded to 16 digits: contents 255 with size "64x64" gives
    // "00000000000000ff-64x64.raster".
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(contents));
    return folder_ / (std::string(name) + "-" + size + ".raster");
}

// Any mismatch counts as a miss, so the caller simply rasterises again.
std::optional<RasterCache::Picture> RasterCache::load(std::uint64_t contents,
                                                      const std::string& size) const {
    if (folder_.empty()) return std::nullopt;
    std::ifstream in(entryPath(contents, size), std::ios::binary);
    if (!in) return std::nullopt;
    Header h{};
    // The dimensions are limited before the pixel buffer is allocated, because a damaged header
    // could otherwise ask for a huge one.
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h) ||
        std::memcmp(h.magic, Magic, sizeof Magic) != 0 || h.contents != contents || h.width == 0 ||
        h.height == 0 || h.width > 16384 || h.height > 16384)
        return std::nullopt;
    Picture p;
    p.width = static_cast<int>(h.width);
    p.height = static_cast<int>(h.height);
    p.pixels.resize(static_cast<std::size_t>(h.width) * h.height);
    const auto bytes = static_cast<std::streamsize>(p.pixels.size() * sizeof(Color32));
    // The peek rejects a file with extra bytes after the pixels, and the checksum catches altered
    // ones of the right length.
    if (!in.read(reinterpret_cast<char*>(p.pixels.data()), bytes) || in.peek() != EOF ||
        checksumOf(p.pixels) != h.checksum)
        return std::nullopt;
    // Read now: the last to go when the folder is pruned.
    std::error_code ec;
    fs::last_write_time(entryPath(contents, size), fs::file_time_type::clock::now(), ec);
    return p;
}

bool RasterCache::store(std::uint64_t contents, const std::string& size,
                        const Picture& picture) const {
    if (folder_.empty() || picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height)
        return false;
    std::error_code ec;
    // An error here is not examined; if the folder is missing, opening the stream below fails and
    // is handled there.
    fs::create_directories(folder_, ec);
    fs::path target = entryPath(contents, size);
    // A name no other run or thread writes to; renamed into place whole.
    static std::atomic<unsigned> serial{0};
    fs::path temp = target;
    // Sits beside the target, so the rename stays within one file system. The ".raster.tmp-" part
    // is what prune looks for to find leftovers.
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
    Header h{};
    std::memcpy(h.magic, Magic, sizeof Magic);
    h.contents = contents;
    h.width = static_cast<std::uint32_t>(picture.width);
    h.height = static_cast<std::uint32_t>(picture.height);
    h.checksum = checksumOf(picture.pixels);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(picture.pixels.data()),
                  static_cast<std::streamsize>(picture.pixels.size() * sizeof(Color32)));
        // Stream failures stick, so this one test covers opening, both writes and the flush.
        if (!out.flush()) {
            out.close();
            fs::remove(temp, ec);
            log::warning("cannot keep rasterised art in '{}'", folder_.string());
            return false;
        }
    }
    // Replaces an existing entry in one step: a reader sees either the old file or the complete
    // new one.
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace glim
