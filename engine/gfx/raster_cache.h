// RasterCache: pictures rasterised from vector art, kept on disk between runs so that start-up
// reads pixels instead of drawing every SVG again. An entry is keyed by the art file's contents
// and the size it was drawn at; it carries a checksum, so a damaged or torn entry is ignored
// (and rebuilt by whoever drew the picture). Entries are written to a temporary name of this
// process and renamed into place: runs sharing the folder never read half an entry.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/gfx/color.h"

namespace glim {

class RasterCache {
  public:
    /// No folder: nothing is kept or found.
    explicit RasterCache(std::filesystem::path folder);

    /// $XDG_CACHE_HOME/glimmerly, else $HOME/.cache/glimmerly; empty when neither is set (or
    /// GLIMMERLY_NO_ART_CACHE is).
    static std::filesystem::path defaultFolder();

    /// A 64-bit hash of the bytes, the same on every run and machine.
    static std::uint64_t hashOf(std::span<const std::uint8_t> bytes, std::uint64_t seed = 0);

    struct Picture {
        int width = 0, height = 0;
        std::vector<Color32> pixels;  ///< rows from the bottom, as textures keep them
    };

    /// The picture kept for art of these contents drawn at `size` (a short name of the size, as
    /// "own" for the art's own size); nullopt when there is none or it is damaged.
    std::optional<Picture> load(std::uint64_t contents, const std::string& size) const;
    /// Keeps a picture; false when it cannot be written (the game goes on without it).
    bool store(std::uint64_t contents, const std::string& size, const Picture& picture) const;
    /// Keeps a picture from a writer thread, so that drawing the art the first time costs no
    /// more than it did without the cache.
    void storeLater(std::uint64_t contents, const std::string& size, Picture picture);
    /// Waits until every picture handed to storeLater is written (or given up on).
    void finishWrites();
    /// Keeps the folder under `maxBytes`: the entries read or written longest ago go first, and
    /// temporary files a run left behind over an hour ago go too. Runs sharing the folder may
    /// prune at once; an entry gone under a reader is simply drawn again.
    void prune(std::uintmax_t maxBytes) const;
    /// What the writer thread keeps the folder under, checked once per process before its first
    /// write.
    static constexpr std::uintmax_t DefaultMaxBytes = 512ull << 20;

    ~RasterCache();
    RasterCache(const RasterCache&) = delete;
    RasterCache& operator=(const RasterCache&) = delete;

    /// Where the entry lives.
    std::filesystem::path entryPath(std::uint64_t contents, const std::string& size) const;
    const std::filesystem::path& folder() const { return folder_; }

  private:
    std::filesystem::path folder_;
    struct Writer;
    std::unique_ptr<Writer> writer_;
};

}  // namespace glim
