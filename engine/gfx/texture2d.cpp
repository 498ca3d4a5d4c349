// Texture2D pixels, change tracking, files and the resource cache.
#include "engine/gfx/texture2d.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/gfx/image_codec.h"

namespace glim {

namespace {
// Keeps pixels as packed 32-bit words and tracks which region has changed. Pixel writes are first
// recorded as pending; apply() merges them into dirty_ and raises version_, and takeDirtyRect()
// hands that region over and resets it. Replacing the whole picture goes through markAll(), which
// skips the pending stage. Pictures are decoded before a texture's size or pixels are touched, and
// load() goes through Resources, so users of a path share one texture.
int clampSize(int v, const char* what, const std::string& name) {
    if (v < 0 || v > Texture2D::MaxSize) {
        int c = v < 0 ? 0 : Texture2D::MaxSize;
        log::warning("Texture '{}': {} {} is outside 0..{}; using {}", name, what, v,
                     Texture2D::MaxSize, c);
        return c;
    }
    return v;
}

std::vector<std::uint32_t> toWords(const std::vector<Color32>& px) {
    std::vector<std::uint32_t> out(px.size());
    // Copies the bytes unchanged, which relies on Color32 being four bytes. The empty test keeps
    // possibly null data pointers away from memcpy.
    if (!px.empty()) std::memcpy(out.data(), px.data(), px.size() * sizeof(Color32));
    return out;
}

int wrapIndex(int i, int n, TextureWrapMode mode) {
    // A side of 0 has no valid index, and the remainder below would divide by zero.
    if (n <= 0) return 0;
    if (mode == TextureWrapMode::Repeat) {
        // The remainder takes the sign of i: for i = -1 and n = 4 it is -1, which becomes 3, the
        // last pixel.
        int m = i % n;
        return m < 0 ? m + n : m;
    }
    return i < 0 ? 0 : (i >= n ? n - 1 : i);
}
// Loaded once per run through the resource cache: the game writes into loaded textures and
// expects every user of the path to see those writes, as with any shared asset.
[[maybe_unused]] const bool textureLoaderRegistered = [] {
    Resources::registerLoader<Texture2D>({"png", "jpg", "jpeg"}, [](const Resources::Path& file) {
        return Texture2D::loadFile(file.string());
    });
    return true;
}();
}  // namespace

Texture2D::Texture2D(int width, int height, std::string name) : name_(std::move(name)) {
    // name_ is already set by the initialiser list, so the clamping warnings can quote it.
    width_ = clampSize(width, "width", name_);
    height_ = clampSize(height, "height", name_);
    pixels_.assign(static_cast<std::size_t>(width_) * height_, 0u);
    markAll();
}

std::shared_ptr<Texture2D> Texture2D::create(int width, int height, Color fill, std::string name) {
    auto t = std::make_shared<Texture2D>(width, height, std::move(name));
    // The constructor has zeroed the pixels and marked the whole texture, so a clear fill needs no
    // pass and other fills need no further marking.
    if (fill != Color::clear())
        std::fill(t->pixels_.begin(), t->pixels_.end(), std::bit_cast<std::uint32_t>(fill.to32()));
    return t;
}

int Texture2D::wrapX(int x) const {
    return wrapIndex(x, width_, wrap_);
}
int Texture2D::wrapY(int y) const {
    return wrapIndex(y, height_, wrap_);
}

Color Texture2D::getPixelBilinear(float u, float v) const {
    if (pixels_.empty()) return Color::clear();
    // Pixel centres sit at (i + 0.5) / size.
    float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
    // NaN and infinity cannot be converted to an int, so they fall back to the first pixel.
    if (!std::isfinite(fx) || !std::isfinite(fy)) return getPixel(0, 0);
    // For a width of 4, u = 0.5 gives fx = 1.5, so x0 = 1 and tx = 0.5: an even blend of columns 1
    // and 2. At u = 0, x0 is -1, so the lookups below can ask for pixels outside the texture.
    float x0f = std::floor(fx), y0f = std::floor(fy);
    // The weights are taken before the clamp below; computed after it, they could leave 0..1.
    float tx = fx - x0f, ty = fy - y0f;
    // Keep the integer conversion in range for absurd coordinates.
    x0f = std::clamp(x0f, -1e8f, 1e8f);
    y0f = std::clamp(y0f, -1e8f, 1e8f);
    int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f);
    Color c00 = getPixel(x0, y0), c10 = getPixel(x0 + 1, y0);
    Color c01 = getPixel(x0, y0 + 1), c11 = getPixel(x0 + 1, y0 + 1);
    return Color::lerpUnclamped(Color::lerpUnclamped(c00, c10, tx),
                                Color::lerpUnclamped(c01, c11, tx), ty);
}

std::vector<Color> Texture2D::getPixels() const {
    std::vector<Color> out;
    out.reserve(pixels_.size());
    for (std::uint32_t p : pixels_) out.push_back(std::bit_cast<Color32>(p).toColor());
    return out;
}

std::vector<Color32> Texture2D::getPixels32() const {
    std::vector<Color32> out(pixels_.size());
    if (!out.empty())
        std::memcpy(static_cast<void*>(out.data()), pixels_.data(),
                    pixels_.size() * sizeof(std::uint32_t));
    return out;
}

void Texture2D::setPixels(const std::vector<Color>& pixels) {
    if (pixels.size() != pixels_.size()) {
        log::warning("Texture '{}': setPixels got {} pixels for a {} x {} texture; nothing written",
                     name_, pixels.size(), width_, height_);
        return;
    }
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels_[i] = std::bit_cast<std::uint32_t>(pixels[i].to32());
    // Only records the write; dirty_ and version_ follow at the next apply().
    markWritten(0, 0, width_, height_);
}

void Texture2D::setPixels32(const std::vector<Color32>& pixels) {
    if (pixels.size() != pixels_.size()) {
        log::warning(
            "Texture '{}': setPixels32 got {} pixels for a {} x {} texture; nothing written", name_,
            pixels.size(), width_, height_);
        return;
    }
    if (!pixels.empty())
        std::memcpy(pixels_.data(), pixels.data(), pixels.size() * sizeof(Color32));
    markWritten(0, 0, width_, height_);
}

std::vector<Color> Texture2D::getPixels(int x, int y, int w, int h) const {
    std::vector<Color> out;
    if (w <= 0 || h <= 0) return out;
    out.reserve(static_cast<std::size_t>(w) * h);
    // Rows run from y upwards and columns from x, the same order the block setPixels reads, so a
    // block can be read, changed and passed back.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.push_back(getPixel(x + i, y + j));
    return out;
}

void Texture2D::setPixels(int x, int y, int w, int h, const std::vector<Color>& pixels) {
    // Negative sides are refused before the cast, which would turn them into huge unsigned counts.
    if (w < 0 || h < 0 ||
        pixels.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
        log::warning("Texture '{}': setPixels got {} pixels for a {} x {} block; nothing written",
                     name_, pixels.size(), w, h);
        return;
    }
    RectInt inside = RectInt::intersect({x, y, w, h}, {0, 0, width_, height_});
    if (inside.empty()) return;
    // The index into pixels counts from the corner of the requested block, not of the clipped one.
    // With x = -2 and w = 4, the first column written is 0 and it takes element 2 of its row.
    for (int py = inside.y; py < inside.yMax(); ++py)
        for (int px = inside.x; px < inside.xMax(); ++px)
            pixels_[static_cast<std::size_t>(py) * width_ + px] = std::bit_cast<std::uint32_t>(
                pixels[static_cast<std::size_t>(py - y) * w + (px - x)].to32());
    markWritten(inside.x, inside.y, inside.width, inside.height);
}

void Texture2D::copyBlockFrom(const Texture2D& source, int x, int y, int w, int h) {
    // The same coordinates are used in both textures, so the block is clipped to both.
    RectInt inside = RectInt::intersect(RectInt::intersect({x, y, w, h}, {0, 0, width_, height_}),
                                        {0, 0, source.width_, source.height_});
    if (inside.empty()) return;
    // Copied row by row because the two textures may differ in width, and so in where each row
    // starts.
    for (int py = inside.y; py < inside.yMax(); ++py)
        std::copy_n(
            source.pixels_.begin() + static_cast<std::ptrdiff_t>(py) * source.width_ + inside.x,
            inside.width, pixels_.begin() + static_cast<std::ptrdiff_t>(py) * width_ + inside.x);
    markWritten(inside.x, inside.y, inside.width, inside.height);
}

void Texture2D::fill(Color c) {
    std::fill(pixels_.begin(), pixels_.end(), std::bit_cast<std::uint32_t>(c.to32()));
    markWritten(0, 0, width_, height_);
}

void Texture2D::markAll() {
    // Pending writes can be dropped, as the full rectangle set next covers them.
    clearWritten();
    dirty_ = {0, 0, width_, height_};
    ++version_;
}

void Texture2D::apply() {
    RectInt written = pendingRect();
    // With nothing pending the version stays put, so code comparing versions sees no change.
    if (written.empty()) return;
    // Merged, not replaced, since several apply() calls may come before one takeDirtyRect(). {0,
    // 0, 2, 2} and {6, 6, 2, 2} become {0, 0, 8, 8}, untouched pixels included.
    dirty_ = RectInt::unite(dirty_, written);
    clearWritten();
    ++version_;
}

// Reading consumes the region: a second call with no change in between gets an empty rectangle, so
// two independent readers would take updates from each other.
RectInt Texture2D::takeDirtyRect() {
    RectInt r = dirty_;
    dirty_ = {};
    return r;
}

std::shared_ptr<Texture2D> Texture2D::decode(std::span<const std::uint8_t> bytes,
                                             std::string name) {
    auto img = image_codec::decode(bytes, name.empty() ? std::string("(bytes)") : "'" + name + "'",
                                   MaxSize);
    if (!img) return nullptr;
    // Starts at 0 x 0 to avoid allocating pixels that are replaced at once; markAll() must follow
    // once the real size is set, or the dirty rectangle would stay empty.
    auto t = std::make_shared<Texture2D>(0, 0, std::move(name));
    t->width_ = img->width;
    t->height_ = img->height;
    t->pixels_ = toWords(img->pixels);
    t->markAll();
    return t;
}

bool Texture2D::loadImage(std::span<const std::uint8_t> bytes) {
    // Decoded into a separate image first, so a failure leaves the current size and pixels alone.
    // On success this same object changes, and everyone holding it sees the new picture, possibly
    // at another size.
    auto img = image_codec::decode(bytes, "for texture '" + name_ + "'", MaxSize);
    if (!img) return false;
    width_ = img->width;
    height_ = img->height;
    pixels_ = toWords(img->pixels);
    markAll();
    return true;
}

std::shared_ptr<Texture2D> Texture2D::loadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log::warning("Cannot open picture file '{}'", path);
        return nullptr;
    }
    // The extra parentheses around the first iterator stop the line from being parsed as a
    // function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    auto img = image_codec::decode(bytes, "'" + path + "'", MaxSize);
    if (!img) return nullptr;
    auto t = std::make_shared<Texture2D>(0, 0, std::filesystem::path(path).stem().string());
    t->width_ = img->width;
    t->height_ = img->height;
    t->pixels_ = toWords(img->pixels);
    t->markAll();
    return t;
}

std::shared_ptr<Texture2D> Texture2D::load(const std::string& resourcePath) {
    return Resources::load<Texture2D>(resourcePath);
}

std::vector<std::uint8_t> Texture2D::encodeToPNG() const {
    // Encodes the pixels as they stand, including writes not yet applied.
    return image_codec::encodePNG(reinterpret_cast<const Color32*>(pixels_.data()), width_,
                                  height_);
}

std::vector<std::uint8_t> Texture2D::encodeToJPG(int quality) const {
    return image_codec::encodeJPEG(reinterpret_cast<const Color32*>(pixels_.data()), width_,
                                   height_, quality);
}

// The copy owns its pixels, so writing to it leaves the original alone. It starts wholly dirty
// with nothing pending, whatever the state of the original.
std::shared_ptr<Texture2D> Texture2D::clone() const {
    auto t = std::make_shared<Texture2D>(0, 0, name_);
    t->width_ = width_;
    t->height_ = height_;
    t->filter_ = filter_;
    t->wrap_ = wrap_;
    t->pixels_ = pixels_;
    t->markAll();
    return t;
}

void FieldCodec<std::shared_ptr<Texture2D>>::read(const nlohmann::json& j,
                                                  std::shared_ptr<Texture2D>& out,
                                                  FieldContext& ctx) {
    detail::readResourcePath(j, out, ctx, "a texture",
                             [](const std::string& path) { return Texture2D::load(path); });
}

}  // namespace glim
