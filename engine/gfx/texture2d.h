// Texture2D: an RGBA8 picture with float pixel access and change tracking for the front end.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/gfx/color.h"
#include "engine/gfx/rect.h"

namespace glim {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

/// Pixel (0, 0) is the bottom-left pixel; memory holds rows from the bottom up, left to right.
/// Writes are collected until apply(), which hands the changed rectangle to the renderer.
class Texture2D {
  public:
    /// Larger declared sizes (from files or code) are refused.
    static constexpr int MaxSize = 8192;

    /// A width x height texture of transparent black; sizes outside 0..MaxSize are clamped
    /// into that range with a warning.
    Texture2D(int width, int height, std::string name = {});
    static std::shared_ptr<Texture2D> create(int width, int height, Color fill = Color::clear(),
                                             std::string name = {});

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    FilterMode filterMode() const { return filter_; }
    void setFilterMode(FilterMode f) { filter_ = f; }
    TextureWrapMode wrapMode() const { return wrap_; }
    void setWrapMode(TextureWrapMode w) { wrap_ = w; }

    // Pixels. Reads outside the texture follow the wrap mode (clamp: the nearest edge pixel);
    // writes outside it are ignored.
    Color getPixel(int x, int y) const {
        if (static_cast<unsigned>(x) < static_cast<unsigned>(width_) &&
            static_cast<unsigned>(y) < static_cast<unsigned>(height_))
            return detail::unpackPixel(pixels_[static_cast<std::size_t>(y) * width_ + x]);
        return getPixel32(x, y).toColor();
    }
    void setPixel(int x, int y, Color c) { setPixel32(x, y, c.to32()); }
    Color32 getPixel32(int x, int y) const {
        if (static_cast<unsigned>(x) < static_cast<unsigned>(width_) &&
            static_cast<unsigned>(y) < static_cast<unsigned>(height_))
            return std::bit_cast<Color32>(pixels_[static_cast<std::size_t>(y) * width_ + x]);
        if (pixels_.empty()) return {};
        return std::bit_cast<Color32>(
            pixels_[static_cast<std::size_t>(wrapY(y)) * width_ + wrapX(x)]);
    }
    void setPixel32(int x, int y, Color32 c) {
        if (static_cast<unsigned>(x) >= static_cast<unsigned>(width_) ||
            static_cast<unsigned>(y) >= static_cast<unsigned>(height_))
            return;
        pixels_[static_cast<std::size_t>(y) * width_ + x] = std::bit_cast<std::uint32_t>(c);
        markWritten(x, y, 1, 1);
    }
    /// Filtered read at texture coordinates (0, 0) bottom left .. (1, 1) top right, by the wrap
    /// mode.
    Color getPixelBilinear(float u, float v) const;

    /// All pixels, rows from the bottom.
    std::vector<Color> getPixels() const;
    std::vector<Color32> getPixels32() const;
    /// Replaces all pixels; a vector of the wrong size changes nothing and logs a warning.
    void setPixels(const std::vector<Color>& pixels);
    void setPixels32(const std::vector<Color32>& pixels);
    /// A block of w x h pixels (rows from the bottom); reads outside follow the wrap mode.
    std::vector<Color> getPixels(int x, int y, int w, int h) const;
    /// Writes a w x h block; pixels falling outside the texture are dropped. A vector that is not
    /// w x h long changes nothing and logs a warning.
    void setPixels(int x, int y, int w, int h, const std::vector<Color>& pixels);
    /// Copies the block at (x, y) of `source` into the same place here (a reveal brush uncovering a
    /// reference picture); the part outside either texture is dropped.
    void copyBlockFrom(const Texture2D& source, int x, int y, int w, int h);
    /// Every pixel to one colour.
    void fill(Color c);

    /// Direct read access for renderers and codecs: width x height RGBA8 pixels (4 bytes each, in
    /// r, g, b, a order), rows from the bottom.
    const std::uint8_t* data() const {
        return reinterpret_cast<const std::uint8_t*>(pixels_.data());
    }

    // Change tracking.
    /// Publishes the writes since the last apply: their bounding rectangle joins dirtyRect() and
    /// the version goes up. An apply with nothing written changes neither.
    void apply();
    /// Written since the last apply, not yet published.
    RectInt pendingRect() const {
        if (wx0_ >= wx1_ || wy0_ >= wy1_) return {};
        return {static_cast<int>(wx0_), static_cast<int>(wy0_), static_cast<int>(wx1_ - wx0_),
                static_cast<int>(wy1_ - wy0_)};
    }
    /// Published by apply() and not yet taken by the renderer.
    RectInt dirtyRect() const { return dirty_; }
    /// Returns dirtyRect() and clears it: the renderer uploads exactly this region.
    RectInt takeDirtyRect();
    /// Goes up at every apply that published a change (and when the whole picture is replaced).
    std::uint64_t version() const { return version_; }

    // Files. Rows are flipped on the way in and out: image files store the top row first.
    /// PNG or JPEG bytes (told apart by their signature); nullptr with a warning when they cannot
    /// be read or declare a size above MaxSize.
    static std::shared_ptr<Texture2D> decode(std::span<const std::uint8_t> bytes,
                                             std::string name = {});
    /// A PNG or JPEG file, named after the file without its extension; nullptr with a warning
    /// when missing or unreadable.
    static std::shared_ptr<Texture2D> loadFile(const std::string& path);
    /// A picture by resource path ("PixelArt/3/5" -> <content>/PixelArt/3/5.png, .jpg or .jpeg)
    /// through Resources (same as Resources::load<Texture2D>): one shared texture per path;
    /// nullptr with a warning when there is none.
    static std::shared_ptr<Texture2D> load(const std::string& resourcePath);
    /// Replaces size and pixels from PNG or JPEG bytes; false (and no change) when they cannot be
    /// read.
    bool loadImage(std::span<const std::uint8_t> bytes);
    /// PNG bytes (RGBA, 8 bits a channel); empty on failure.
    std::vector<std::uint8_t> encodeToPNG() const;
    /// JPEG bytes (alpha dropped); quality 1..100.
    std::vector<std::uint8_t> encodeToJPG(int quality = 75) const;

    /// A deep copy of the pixels and settings (not the change tracking).
    std::shared_ptr<Texture2D> clone() const;

  private:
    // Kept as corners. They are 64-bit so that pixel stores (32-bit words) cannot alias them, and
    // a write inside the current rectangle (the common case while a brush moves) only compares.
    void markWritten(int x, int y, int w, int h) {
        std::int64_t x1 = std::int64_t{x} + w, y1 = std::int64_t{y} + h;
        if (x >= wx0_ && y >= wy0_ && x1 <= wx1_ && y1 <= wy1_) return;
        wx0_ = std::min<std::int64_t>(wx0_, x);
        wy0_ = std::min<std::int64_t>(wy0_, y);
        wx1_ = std::max(wx1_, x1);
        wy1_ = std::max(wy1_, y1);
    }
    void clearWritten() {
        wx0_ = wy0_ = std::numeric_limits<std::int64_t>::max();
        wx1_ = wy1_ = std::numeric_limits<std::int64_t>::min();
    }
    void markAll();
    int wrapX(int x) const;
    int wrapY(int y) const;

    int width_ = 0, height_ = 0;
    std::string name_;
    FilterMode filter_ = FilterMode::Bilinear;
    TextureWrapMode wrap_ = TextureWrapMode::Clamp;
    // Words holding Color32 bytes (see markWritten for why not Color32 itself).
    std::vector<std::uint32_t> pixels_;
    std::int64_t wx0_ = std::numeric_limits<std::int64_t>::max(),
                 wy0_ = std::numeric_limits<std::int64_t>::max();
    std::int64_t wx1_ = std::numeric_limits<std::int64_t>::min(),
                 wy1_ = std::numeric_limits<std::int64_t>::min();
    RectInt dirty_;
    std::uint64_t version_ = 0;
};

}  // namespace glim

namespace glim {
/// A texture in a scene file is its resource path (null for none).
template <>
struct FieldCodec<std::shared_ptr<Texture2D>> {
    static const char* kind() { return "texture (resource path)"; }
    static void read(const nlohmann::json& j, std::shared_ptr<Texture2D>& out, FieldContext& ctx);
};
}  // namespace glim
