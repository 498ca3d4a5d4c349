// ProgressWriter: the colouring's saved files (the paint layer, then its paint order) written on
// a thread of their own, one save after another in the order they were asked for: a save never
// holds up a frame, and an older save never lands over a newer one.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/gfx/color.h"

namespace glim {

class ProgressWriter {
  public:
    /// One save, copied out of the board when it was asked for.
    struct Save {
        std::filesystem::path layerFile;
        std::vector<Color32> pixels;
        int width = 0, height = 0;
        /// Empty: no order is written.
        std::filesystem::path orderFile;
        std::string orderText;
    };

    static ProgressWriter& current();

    ProgressWriter() = default;
    ProgressWriter(const ProgressWriter&) = delete;
    ProgressWriter& operator=(const ProgressWriter&) = delete;
    /// Waits for the saves still queued.
    ~ProgressWriter();

    /// Queues the save; its ticket (never 0).
    std::uint64_t submit(Save save);
    /// The outcome of a finished save (true: the layer was written), given once; nothing while
    /// it is still under way or when it was already taken.
    std::optional<bool> take(std::uint64_t ticket);
    /// Waits for the save and gives its outcome.
    bool wait(std::uint64_t ticket);
    /// Waits until every save asked for so far has landed.
    void finish();

    /// Writes the save here and now: the layer, and the order once the layer is on disk.
    static bool write(const Save& save);

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::pair<std::uint64_t, Save>> queue_;
    std::map<std::uint64_t, bool> outcomes_;
    std::uint64_t last_ = 0;
    std::uint64_t finished_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace glim
