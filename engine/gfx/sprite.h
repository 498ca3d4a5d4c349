// Sprite: a rectangle of a texture with a pivot and a pixels-per-unit scale.
#pragma once

#include <memory>
#include <string>

#include "engine/gfx/rect.h"
#include "engine/gfx/texture2d.h"

namespace glim {

class Sprite {
  public:
    static constexpr float DefaultPixelsPerUnit = 100.0f;

    /// `rect` is in texture pixels (from the bottom left) and is clipped to the texture;
    /// `pivot` is 0..1 of the rectangle (0.5, 0.5 is the centre). nullptr without a texture.
    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = DefaultPixelsPerUnit);
    /// The whole texture as one sprite, pivot at the centre.
    static std::shared_ptr<Sprite> fromTexture(std::shared_ptr<Texture2D> texture,
                                               float pixelsPerUnit = DefaultPixelsPerUnit);
    /// A picture file by resource path as one sprite (Resources::load<Sprite>), named after the
    /// file and sharing the texture of the same path; nullptr with a warning when there is none.
    static std::shared_ptr<Sprite> load(const std::string& resourcePath);

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    /// Pixels of the texture.
    Rect rect() const { return rect_; }
    /// Normalised (0..1 of the rectangle).
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return ppu_; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    /// World-unit size at scale 1.
    Vec2 size() const { return {rect_.width / ppu_, rect_.height / ppu_}; }
    /// Local-space bounds in world units, the pivot at the origin.
    Rect localBounds() const;
    /// The rectangle as texture coordinates (0..1).
    Rect uvRect() const;

  private:
    Sprite() = default;
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vec2 pivot_{0.5f, 0.5f};
    float ppu_ = DefaultPixelsPerUnit;
    std::string name_;
};

/// A sprite in a scene file is the resource path of its picture (null for none).
template <>
struct FieldCodec<std::shared_ptr<Sprite>> {
    static const char* kind() { return "sprite (resource path)"; }
    static void read(const nlohmann::json& j, std::shared_ptr<Sprite>& out, FieldContext& ctx);
};

}  // namespace glim
