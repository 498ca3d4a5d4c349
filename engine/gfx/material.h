// Material: how a mesh is drawn: a shader by name, a main texture and a tint.
#pragma once

#include <memory>
#include <string>

#include "engine/gfx/color.h"
#include "engine/gfx/texture2d.h"

namespace glim {

class Material {
  public:
    /// The shader every sprite and plain textured surface uses.
    static constexpr const char* DefaultShader = "Sprites/Default";

    explicit Material(std::string shader = DefaultShader) : shader(std::move(shader)) {}
    static std::shared_ptr<Material> create(std::shared_ptr<Texture2D> mainTexture = nullptr,
                                            Color color = Color::white(),
                                            std::string shader = DefaultShader);
    /// A copy that shares the texture (not its pixels' ownership).
    std::shared_ptr<Material> clone() const;

    /// Shader names the front end knows; others draw as the default one.
    static bool isKnownShader(const std::string& name);

    std::string name;
    /// Known: "Sprites/Default", "Unlit/Texture", "Unlit/Transparent", "Unlit/Color".
    std::string shader;
    std::shared_ptr<Texture2D> mainTexture;
    Color color = Color::white();
    /// Texture coordinate transform: uv * scale + offset.
    Vec2 mainTextureScale{1, 1};
    Vec2 mainTextureOffset{0, 0};
};

/// A material in a scene file: {"shader": "...", "color": [...], "mainTexture": "path",
/// "name": "..."} (every key optional), or null for none.
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static const char* kind() { return "material {shader, color, mainTexture}"; }
    static void read(const nlohmann::json& j, std::shared_ptr<Material>& out, FieldContext& ctx);
};

}  // namespace glim
