// Keeping SDL textures in step with the engine's textures, one changed rectangle at a time.
#include "app/texture_cache.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"

namespace glim::app {

// Keeps one SDL copy per engine texture and brings it up to date when it is asked for. get() finds
// or makes the copy, compares versions and passes the changed rectangle to upload(), which flips
// the rows, sends them and records a revision number and whether the picture is opaque. inkOf()
// reads the copy back through pixelsOf() and reuses its last box while that revision stands. Those
// records are keyed by SDL texture pointer, so collect() drops them together with the copy.
TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    readable_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
                (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

PixelRows TextureCache::pixelsOf(SDL_Texture* texture) {
    if (!readable_ || !texture) return {};
    void* pixels = nullptr;
    int pitch = 0;
    // A software renderer hands out its own pixels and does nothing on unlock.
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return {};
    SDL_UnlockTexture(texture);
    // Uploads are numbered from 1, so 0 means none is recorded for this texture.
    auto it = revisions_.find(texture);
    return {static_cast<const std::uint8_t*>(pixels), pitch,
            it != revisions_.end() ? it->second : 0};
}

void TextureCache::upload(Entry& e, const Texture2D& t, RectInt r) {
    // Rows are read straight from the texture's data below, so a rectangle reaching past its edges
    // has to be cut first.
    r = RectInt::intersect(r, {0, 0, t.width(), t.height()});
    if (r.empty()) return;
    // SDL keeps rows from the top; the engine from the bottom.
    SDL_Rect sr{r.x, t.height() - r.yMax(), r.width, r.height};
    std::size_t rowBytes = static_cast<std::size_t>(r.width) * 4;
    staging_.resize(rowBytes * static_cast<std::size_t>(r.height));
    for (int i = 0; i < r.height; ++i) {
        // Takes the rectangle's top row first. In a texture 8 high, a rectangle with y 2 and
        // height 3 has yMax 5, so it lands at SDL row 3 and the first row read is engine row 4.
        int row = r.yMax() - 1 - i;
        const std::uint8_t* src = t.data() + (static_cast<std::size_t>(row) * t.width() + r.x) * 4;
        std::memcpy(staging_.data() + rowBytes * static_cast<std::size_t>(i), src, rowBytes);
    }
    SDL_UpdateTexture(e.texture.get(), &sr, staging_.data(), static_cast<int>(rowBytes));
    // Numbers don't repeat, even after clear(), so a new SDL texture at an old address can't match
    // an ink box left from the earlier one.
    revisions_[e.texture.get()] = ++uploadCount_;
    // The whole picture, not only the part sent: a change may make a clear pixel opaque.
    const std::uint8_t* px = t.data();
    const std::size_t count = static_cast<std::size_t>(t.width()) * t.height();
    bool opaque = true;
    for (std::size_t i = 0; i < count && opaque; ++i) opaque = px[i * 4 + 3] == 255;
    if (opaque)
        opaque_.insert(e.texture.get());
    else
        opaque_.erase(e.texture.get());
    ++stats_.uploads;
    stats_.pixelsUploaded += r.area();
    stats_.lastUpload = r;
}

IntRect TextureCache::inkOf(SDL_Texture* texture) {
    PixelRows px = pixelsOf(texture);
    int w = 0, h = 0;
    // An unreadable copy gives an empty box too: the query is skipped and w and h are still 0.
    if (!px.pixels || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return {0, 0, w, h};
    Ink& ink = inks_[texture];
    // A fresh Ink also holds revision 0, so 0 must not count as a match.
    if (ink.revision == px.revision && px.revision != 0) return ink.box;
    int x0 = w, x1 = -1, y0 = h, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = px.pixels + static_cast<std::ptrdiff_t>(y) * px.pitch;
        int first = -1, last = -1;
        for (int x = 0; x < w; ++x)
            if (row[x * 4 + 3] != 0) {
                if (first < 0) first = x;
                last = x;
            }
        if (first < 0) continue;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y;
    }
    ink.revision = px.revision;
    // The bounds are inclusive, hence the + 1: ink in columns 3 to 7 is 5 wide. x1 still at -1
    // means no row had ink.
    ink.box = x1 < 0 ? IntRect{0, 0, 0, 0} : IntRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    return ink.box;
}

SDL_Texture* TextureCache::get(const std::shared_ptr<Texture2D>& texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
    Texture2D& t = *texture;
    auto it = entries_.find(&t);
    // The same address may belong to a new texture once the old one is gone.
    if (it != entries_.end() && it->second.source.lock() != texture) {
        entries_.erase(it);
        it = entries_.end();
    }
    // An SDL texture's size is fixed, so a resized source needs a new copy.
    if (it != entries_.end() &&
        (it->second.width != t.width() || it->second.height != t.height())) {
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        Entry e;
        e.source = texture;
        e.width = t.width();
        e.height = t.height();
        e.texture.reset(
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                              readable_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                              t.width(), t.height()));
        // No entry is stored on failure, so the next call tries again; the flag keeps the log to
        // one message for the whole cache.
        if (!e.texture) {
            if (!reportedFailure_)
                log::error("Cannot make a {}x{} texture for '{}': {}", t.width(), t.height(),
                           t.name(), SDL_GetError());
            reportedFailure_ = true;
            return nullptr;
        }
        SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
        e.filter = t.filterMode();
        SDL_SetTextureScaleMode(e.texture.get(), e.filter == FilterMode::Point
                                                     ? SDL_ScaleModeNearest
                                                     : SDL_ScaleModeLinear);
        // The full upload covers whatever was pending, so the rectangle is taken and dropped.
        t.takeDirtyRect();
        e.version = t.version();
        upload(e, t, {0, 0, t.width(), t.height()});
        it = entries_.emplace(&t, std::move(e)).first;
        return it->second.texture.get();
    }

    Entry& e = it->second;
    if (e.version != t.version()) {
        RectInt r = t.takeDirtyRect();
        // A change published without a rectangle (or taken by someone else) sends the lot.
        upload(e, t, r.empty() ? RectInt{0, 0, t.width(), t.height()} : r);
        e.version = t.version();
    }
    // Compared apart from the version, so a filter change alone takes effect without an upload.
    if (e.filter != t.filterMode()) {
        e.filter = t.filterMode();
        SDL_SetTextureScaleMode(e.texture.get(), e.filter == FilterMode::Point
                                                     ? SDL_ScaleModeNearest
                                                     : SDL_ScaleModeLinear);
    }
    return e.texture.get();
}

void TextureCache::collect() {
    std::erase_if(entries_, [this](const auto& kv) {
        if (!kv.second.source.expired()) return false;
        // The pointer is the key in all three tables, so they are cleared while the entry still
        // holds it.
        revisions_.erase(kv.second.texture.get());
        opaque_.erase(kv.second.texture.get());
        inks_.erase(kv.second.texture.get());
        return true;
    });
}

}  // namespace glim::app
