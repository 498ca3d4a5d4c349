// TextureCache: the GPU-side copy of each Texture2D, refreshed by uploading only the rectangle
// that changed since the last upload.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/sdl_handles.h"
#include "app/stretch_window.h"
#include "engine/gfx/rect.h"
#include "engine/gfx/texture2d.h"

namespace glim::app {

class TextureCache {
  public:
    explicit TextureCache(SDL_Renderer* renderer);

    /// The SDL texture for `texture`, with every applied change uploaded; nullptr when SDL cannot
    /// make one (logged once). SDL's copy keeps rows from the top (SDL's convention): texture
    /// coordinate v is 1 - v there.
    SDL_Texture* get(const std::shared_ptr<Texture2D>& texture);

    /// The pixels of a copy made by this cache (rows from the top, RGBA), readable until the
    /// next change to it; only a software renderer's copies can be read (nullptr otherwise).
    PixelRows pixelsOf(SDL_Texture* texture);

    /// The box of a readable copy's pixels that are not clear (rows from the top), worked out
    /// once per change; empty when all are clear.
    IntRect inkOf(SDL_Texture* texture);
    /// Whether every pixel of the copy is opaque (as last uploaded).
    bool isOpaque(SDL_Texture* texture) const { return opaque_.count(texture) != 0; }

    /// Frees the copies of textures that no longer exist.
    void collect();
    /// Forgets every copy (the renderer lost its textures).
    void clear() {
        entries_.clear();
        revisions_.clear();
        opaque_.clear();
        inks_.clear();
    }

    struct Stats {
        int uploads = 0;
        long long pixelsUploaded = 0;
        RectInt lastUpload;
    };
    /// Uploads since the last resetStats().
    const Stats& stats() const { return stats_; }
    void resetStats() { stats_ = {}; }
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::weak_ptr<Texture2D> source;
        TexturePtr texture;
        int width = 0, height = 0;
        std::uint64_t version = 0;
        FilterMode filter = FilterMode::Bilinear;
    };
    void upload(Entry& e, const Texture2D& t, RectInt r);

    SDL_Renderer* renderer_;
    /// A software renderer's textures are made streaming, so their pixels can be read back.
    bool readable_ = false;
    std::vector<std::uint8_t> staging_;
    std::unordered_map<const Texture2D*, Entry> entries_;
    /// The upload that last changed each copy (numbered across the cache).
    std::unordered_map<const SDL_Texture*, std::uint64_t> revisions_;
    std::uint64_t uploadCount_ = 0;
    struct Ink {
        std::uint64_t revision = 0;
        IntRect box;
    };
    std::unordered_map<const SDL_Texture*, Ink> inks_;
    /// The copies whose pixels are all opaque.
    std::unordered_set<const SDL_Texture*> opaque_;
    Stats stats_;
    bool reportedFailure_ = false;
};

}  // namespace glim::app
