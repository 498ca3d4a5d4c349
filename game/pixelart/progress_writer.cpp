// ProgressWriter: a single worker thread takes the saves in turn. Each is written atomically, so
// a kill in the middle of one leaves the file before it whole.
#include "game/pixelart/progress_writer.h"

#include <system_error>

#include "engine/core/log.h"
#include "engine/gfx/image_codec.h"
#include "engine/store/data_folder.h"

namespace glim {

/// Outcomes nobody came for (a keeper gone before its save finished) are let go past this many.
constexpr std::size_t KeptOutcomes = 64;

ProgressWriter& ProgressWriter::current() {
    static ProgressWriter writer;
    return writer;
}

ProgressWriter::~ProgressWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

std::uint64_t ProgressWriter::submit(Save save) {
    std::lock_guard lock(mutex_);
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    const std::uint64_t ticket = ++last_;
    queue_.emplace_back(ticket, std::move(save));
    changed_.notify_all();
    return ticket;
}

std::optional<bool> ProgressWriter::take(std::uint64_t ticket) {
    std::lock_guard lock(mutex_);
    auto it = outcomes_.find(ticket);
    if (it == outcomes_.end()) return std::nullopt;
    const bool ok = it->second;
    outcomes_.erase(it);
    return ok;
}

bool ProgressWriter::wait(std::uint64_t ticket) {
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return finished_ >= ticket || ticket > last_; });
    }
    return take(ticket).value_or(false);
}

void ProgressWriter::finish() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return finished_ >= last_; });
}

void ProgressWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;
        auto [ticket, save] = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        const bool ok = write(save);
        lock.lock();
        outcomes_[ticket] = ok;
        while (outcomes_.size() > KeptOutcomes) outcomes_.erase(outcomes_.begin());
        finished_ = ticket;
        changed_.notify_all();
    }
}

bool ProgressWriter::write(const Save& save) {
    std::error_code ec;
    std::filesystem::create_directories(save.layerFile.parent_path(), ec);
    const std::vector<std::uint8_t> png =
        image_codec::encodePNG(save.pixels.data(), save.width, save.height);
    if (png.empty() || !writeFileAtomically(save.layerFile, png)) {
        log::error("ProgressWriter: could not write the paint layer {}", save.layerFile.string());
        return false;
    }
    // The order goes with the layer it belongs to, never ahead of it.
    if (!save.orderFile.empty() && !writeFileAtomically(save.orderFile, save.orderText))
        log::warning("ProgressWriter: could not write the paint order {}", save.orderFile.string());
    return true;
}

}  // namespace glim
