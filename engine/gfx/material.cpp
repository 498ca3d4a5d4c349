// Materials and their scene-file form.
#include "engine/gfx/material.h"

#include "engine/core/log.h"

namespace glim {

// Builds and copies materials and reads them from scene JSON. Materials are passed as shared
// pointers, so several users can hold the same one until somebody clones it. The reader fills a
// fresh material and hands it over at the end, which keeps a half-read one out of the caller's
// hands.
std::shared_ptr<Material> Material::create(std::shared_ptr<Texture2D> mainTexture, Color color,
                                           std::string shader) {
    auto m = std::make_shared<Material>(std::move(shader));
    m->mainTexture = std::move(mainTexture);
    m->color = color;
    return m;
}

// Copies the fields, including the texture pointer: a new colour on the clone leaves the original
// alone, but both still refer to one texture object.
std::shared_ptr<Material> Material::clone() const {
    return std::make_shared<Material>(*this);
}

// The comparison is exact, so a different letter case counts as unknown.
bool Material::isKnownShader(const std::string& name) {
    return name == DefaultShader || name == "Unlit/Texture" || name == "Unlit/Transparent" ||
           name == "Unlit/Color";
}

// Where this function itself reports an error it returns early and `out` keeps its previous value.
// The nested readers return nothing, so after an error reported by one of them the loop goes on.
void FieldCodec<std::shared_ptr<Material>>::read(const nlohmann::json& j,
                                                 std::shared_ptr<Material>& out,
                                                 FieldContext& ctx) {
    // An explicit null means no material and clears whatever `out` held.
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_object()) {
        ctx.error("expected a material object {\"shader\", \"color\", \"mainTexture\"}");
        return;
    }
    auto m = std::make_shared<Material>();
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "shader" || key == "name") {
            if (!it->is_string()) {
                ctx.error("material '" + key + "' must be a string");
                return;
            }
            (key == "shader" ? m->shader : m->name) = it->get<std::string>();
        } else if (key == "color") {
            FieldCodec<Color>::read(*it, m->color, ctx);
        } else if (key == "mainTexture") {
            FieldCodec<std::shared_ptr<Texture2D>>::read(*it, m->mainTexture, ctx);
        } else if (key == "mainTextureScale") {
            FieldCodec<Vec2>::read(*it, m->mainTextureScale, ctx);
        } else if (key == "mainTextureOffset") {
            FieldCodec<Vec2>::read(*it, m->mainTextureOffset, ctx);
        } else {
            ctx.error("unknown material key '" + key +
                      "' (expected shader, name, color, mainTexture, mainTextureScale, "
                      "mainTextureOffset)");
            return;
        }
    }
    // An unknown name is a warning, not an error: the material is still delivered with the name as
    // written.
    if (!Material::isKnownShader(m->shader))
        log::warning("Material shader '{}' is unknown; it draws as {}", m->shader,
                     Material::DefaultShader);
    out = std::move(m);
}

}  // namespace glim
