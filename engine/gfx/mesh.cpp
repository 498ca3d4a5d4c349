// Mesh data, the mesh components and their scene-file form.
#include "engine/gfx/mesh.h"

#include "engine/core/log.h"
#include "engine/meta/type_registry.h"

namespace glim {

// Holds mesh geometry, lets a renderer share or own its material, and reads meshes from scene
// JSON. The vertices rule the other arrays: texture coordinates and colours must match their count
// and indices must point into them, so vertices are set first. Each accepted change raises a
// version number, which tells users of the mesh that their copies are stale. The JSON reader
// collects all lists before it applies them through the same setters.
std::shared_ptr<Mesh> Mesh::quad(float width, float height) {
    auto m = std::make_shared<Mesh>();
    m->name = "Quad";
    float hw = width * 0.5f, hh = height * 0.5f;
    // The corners run bottom left, bottom right, top left, top right, and the texture coordinates
    // follow that order. For a width of 2 and a height of 1 they lie at x = -1 and 1, y = -0.5 and
    // 0.5.
    m->setVertices({{-hw, -hh, 0}, {hw, -hh, 0}, {-hw, hh, 0}, {hw, hh, 0}});
    m->setUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    m->setTriangles({0, 2, 1, 2, 3, 1});
    return m;
}

void Mesh::changed() {
    ++version_;
}

// Recomputes the bounds and drops dependent data that no longer fits, so the mesh stays consistent
// whatever the new count is.
void Mesh::setVertices(std::vector<Vec3> v) {
    vertices_ = std::move(v);
    boundsMin_ = boundsMax_ = {};
    if (!vertices_.empty()) {
        // Starting from the first vertex rather than zero keeps the origin out of the box: x
        // values of 5 and 7 give a minimum of 5, not 0.
        boundsMin_ = boundsMax_ = vertices_[0];
        for (const Vec3& p : vertices_) {
            boundsMin_ = {std::min(boundsMin_.x, p.x), std::min(boundsMin_.y, p.y),
                          std::min(boundsMin_.z, p.z)};
            boundsMax_ = {std::max(boundsMax_.x, p.x), std::max(boundsMax_.y, p.y),
                          std::max(boundsMax_.z, p.z)};
        }
    }
    if (!uv_.empty() && uv_.size() != vertices_.size()) uv_.clear();
    if (!colors_.empty() && colors_.size() != vertices_.size()) colors_.clear();
    // One index past the end discards the whole list. Going from four vertices to three clears a
    // list that uses index 3. Negative values need no test here, since setIndices refuses them.
    for (int i : indices_)
        if (i >= static_cast<int>(vertices_.size())) {
            indices_.clear();
            break;
        }
    changed();
}

// An empty list is accepted and removes the coordinates. A refused list leaves both the old data
// and the version as they were.
void Mesh::setUV(std::vector<Vec2> uv) {
    if (!uv.empty() && uv.size() != vertices_.size()) {
        log::warning("Mesh '{}': {} texture coordinates for {} vertices; ignored", name, uv.size(),
                     vertices_.size());
        return;
    }
    uv_ = std::move(uv);
    changed();
}

void Mesh::setColors(std::vector<Color> colors) {
    if (!colors.empty() && colors.size() != vertices_.size()) {
        log::warning("Mesh '{}': {} colours for {} vertices; ignored", name, colors.size(),
                     vertices_.size());
        return;
    }
    colors_ = std::move(colors);
    changed();
}

// Validates everything before assigning, so a refusal leaves the old indices and topology in
// place. Seven indices are refused for triangles, as 7 % 3 is 1; an empty list passes.
bool Mesh::setIndices(std::vector<int> indices, MeshTopology topology) {
    std::size_t per = topology == MeshTopology::Triangles ? 3 : 2;
    if (indices.size() % per != 0) {
        log::warning("Mesh '{}': {} indices are not a whole number of {}; ignored", name,
                     indices.size(), topology == MeshTopology::Triangles ? "triangles" : "lines");
        return false;
    }
    for (int i : indices)
        if (i < 0 || i >= static_cast<int>(vertices_.size())) {
            log::warning("Mesh '{}': index {} is outside the {} vertices; ignored", name, i,
                         vertices_.size());
            return false;
        }
    indices_ = std::move(indices);
    topology_ = topology;
    changed();
    return true;
}

// The name and the topology survive; only the geometry goes.
void Mesh::clear() {
    vertices_.clear();
    uv_.clear();
    colors_.clear();
    indices_.clear();
    boundsMin_ = boundsMax_ = {};
    changed();
}

void MeshFilter::describe(TypeBuilder<MeshFilter>& t) {
    t.field("mesh", &MeshFilter::mesh);
}

// Marks the material as not owned, so the next call to material() clones it before handing it out.
void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> m) {
    material_ = std::move(m);
    ownsMaterial_ = false;
}

// Clones at most once per assigned material; later calls return the same copy. The copy replaces
// material_, so sharedMaterial() returns it from then on too.
std::shared_ptr<Material> MeshRenderer::material() {
    if (material_ && !ownsMaterial_) {
        material_ = material_->clone();
        ownsMaterial_ = true;
    }
    return material_;
}

void MeshRenderer::setMaterial(std::shared_ptr<Material> m) {
    material_ = std::move(m);
    // Null is never marked as owned, which keeps the flag true only while there is a material.
    ownsMaterial_ = material_ != nullptr;
}

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& t) {
    t.field("material", &MeshRenderer::material_)
        .field("sortingOrder", &MeshRenderer::sortingOrder);
}

GLIM_REGISTER(MeshFilter);
GLIM_REGISTER(MeshRenderer);

namespace {
// Returns false only when the value is not an array. Problems in single elements go to ctx through
// the element's reader and do not stop the loop.
template <class T>
bool readList(const nlohmann::json& j, const char* key, std::vector<T>& out, FieldContext& ctx) {
    if (!j.is_array()) {
        ctx.error(std::string("mesh '") + key + "' must be an array");
        return false;
    }
    out.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) FieldCodec<T>::read(j[i], out[i], ctx);
    return true;
}
}  // namespace

// Accepts null, a built-in name or an object. `out` is replaced only after the complete mesh has
// passed its checks.
void FieldCodec<std::shared_ptr<Mesh>>::read(const nlohmann::json& j, std::shared_ptr<Mesh>& out,
                                             FieldContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (j.is_string()) {
        // Each use builds a new quad, so editing one object's mesh does not alter another's.
        if (j.get<std::string>() == "Quad")
            out = Mesh::quad();
        else
            ctx.error("unknown built-in mesh '" + j.get<std::string>() + "' (known: Quad)");
        return;
    }
    if (!j.is_object()) {
        ctx.error("expected a mesh: \"Quad\" or {vertices, uv, triangles|lines}");
        return;
    }
    auto m = std::make_shared<Mesh>();
    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;
    std::vector<Color> colors;
    std::vector<int> indices;
    MeshTopology topology = MeshTopology::Triangles;
    bool haveIndices = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        bool ok = true;
        if (key == "name") {
            if (it->is_string()) m->name = it->get<std::string>();
        } else if (key == "vertices") {
            ok = readList(*it, "vertices", vertices, ctx);
        } else if (key == "uv") {
            ok = readList(*it, "uv", uv, ctx);
        } else if (key == "colors") {
            ok = readList(*it, "colors", colors, ctx);
        } else if (key == "triangles" || key == "lines") {
            // Both keys fill the same index list, so the second would overwrite the first. Even an
            // empty list counts as given.
            if (haveIndices) {
                ctx.error("a mesh has either triangles or lines, not both");
                return;
            }
            haveIndices = true;
            topology = key == "lines" ? MeshTopology::Lines : MeshTopology::Triangles;
            ok = readList(*it, key.c_str(), indices, ctx);
        } else {
            ctx.error("unknown mesh key '" + key +
                      "' (expected name, vertices, uv, colors, triangles, lines)");
            return;
        }
        if (!ok) return;
    }
    std::size_t n = vertices.size();
    // Compared after the loop because keys may arrive before the vertices; nlohmann::json visits
    // them sorted by name, with "colors" ahead of "vertices".
    if ((!uv.empty() && uv.size() != n) || (!colors.empty() && colors.size() != n)) {
        ctx.error("mesh uv and colors need one entry per vertex");
        return;
    }
    // Vertices go in first, since the other setters check against their count.
    m->setVertices(std::move(vertices));
    m->setUV(std::move(uv));
    m->setColors(std::move(colors));
    if (!m->setIndices(std::move(indices), topology)) {
        ctx.error("mesh indices must be whole primitives within the vertices");
        return;
    }
    out = std::move(m);
}

}  // namespace glim
