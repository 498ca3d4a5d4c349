// Sprites from textures and from picture files.
#include "engine/gfx/sprite.h"

#include <cmath>
#include <filesystem>

#include "engine/content/resources.h"
#include "engine/core/log.h"

namespace glim {

namespace {
// A picture file as a sprite shares the texture loaded by the same path, so that pixels written
// through one show through the other.
[[maybe_unused]] const bool spriteLoaderRegistered = [] {
    Resources::registerLoader<Sprite>({"png", "jpg", "jpeg"}, [](const Resources::Path& file) {
        // Turns the file back into the resource path the texture loader is asked for:
        // <root>/ui/star.png becomes ui/star.
        std::filesystem::path rel = file.lexically_normal().lexically_relative(Resources::root());
        rel.replace_extension();
        std::shared_ptr<Texture2D> tex = Resources::load<Texture2D>(rel.generic_string());
        std::shared_ptr<Sprite> s = Sprite::fromTexture(tex);
        // fromTexture returns null when the texture could not be loaded, and that null is passed
        // on.
        if (s) s->setName(file.stem().string());
        return s;
    });
    return true;
}();
}  // namespace

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture2D> texture, Rect rect, Vec2 pivot,
                                       float pixelsPerUnit) {
    if (!texture) {
        log::warning("Sprite::create without a texture");
        return nullptr;
    }
    float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    // The low corner is clamped first and then serves as the lower limit for the high corner, so
    // the size cannot turn negative and std::clamp gets ordered limits. On a texture 100 wide, x =
    // 90 with width 30 keeps 90..100; x = 120 leaves a width of 0 at 100.
    float x0 = std::clamp(rect.x, 0.0f, tw), y0 = std::clamp(rect.y, 0.0f, th);
    float x1 = std::clamp(rect.xMax(), x0, tw), y1 = std::clamp(rect.yMax(), y0, th);
    Rect clipped = Rect::minMax(x0, y0, x1, y1);
    if (!(clipped == rect))
        log::warning(
            "Sprite rectangle ({}, {}, {}, {}) does not fit texture '{}' ({} x {}); clipped",
            rect.x, rect.y, rect.width, rect.height, texture->name(), texture->width(),
            texture->height());
    // The negated comparison catches NaN as well as zero and negatives. size() divides by this
    // value, so it must be positive and finite.
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) {
        log::warning("Sprite pixels per unit {} is not positive; using {}", pixelsPerUnit,
                     DefaultPixelsPerUnit);
        pixelsPerUnit = DefaultPixelsPerUnit;
    }
    // The constructor is private, which std::make_shared cannot reach.
    std::shared_ptr<Sprite> s(new Sprite());
    s->texture_ = std::move(texture);
    s->rect_ = clipped;
    s->pivot_ = pivot;
    s->ppu_ = pixelsPerUnit;
    // Read through the member, because the parameter has been moved from.
    s->name_ = s->texture_->name();
    return s;
}

std::shared_ptr<Sprite> Sprite::fromTexture(std::shared_ptr<Texture2D> texture,
                                            float pixelsPerUnit) {
    if (!texture) {
        log::warning("Sprite::fromTexture without a texture");
        return nullptr;
    }
    // Measured before the call, which moves texture away; argument order is unspecified, so doing
    // both there could read a null pointer.
    Rect r{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return create(std::move(texture), r, {0.5f, 0.5f}, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::load(const std::string& resourcePath) {
    return Resources::load<Sprite>(resourcePath);
}

Rect Sprite::localBounds() const {
    Vec2 sz = size();
    // The pivot lands on the local origin: a 2 x 1 sprite with pivot (0.5, 0.5) gives {-1, -0.5,
    // 2, 1}.
    return {-pivot_.x * sz.x, -pivot_.y * sz.y, sz.x, sz.y};
}

Rect Sprite::uvRect() const {
    // A texture with a zero side would make the divisions below meaningless.
    if (!texture_ || texture_->width() == 0 || texture_->height() == 0) return {};
    float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
    return {rect_.x / tw, rect_.y / th, rect_.width / tw, rect_.height / th};
}

void FieldCodec<std::shared_ptr<Sprite>>::read(const nlohmann::json& j,
                                               std::shared_ptr<Sprite>& out, FieldContext& ctx) {
    detail::readResourcePath(j, out, ctx, "a sprite",
                             [](const std::string& path) { return Sprite::load(path); });
}

}  // namespace glim
