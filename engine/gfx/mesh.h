// Mesh (vertices, texture coordinates, colours, triangle or line indices), MeshFilter,
// MeshRenderer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/gfx/color.h"
#include "engine/gfx/material.h"
#include "engine/gfx/renderer.h"

namespace glim {

template <class T>
class TypeBuilder;

enum class MeshTopology { Triangles, Lines };

class Mesh {
  public:
    /// A w x h rectangle in the xy plane centred on the origin, texture coordinates 0..1
    /// (bottom left (0, 0)), two triangles facing -z (towards a 2D camera).
    static std::shared_ptr<Mesh> quad(float width = 1, float height = 1);

    std::string name;

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<int>& indices() const { return indices_; }
    MeshTopology topology() const { return topology_; }

    /// Replacing the vertices keeps the indices only if they still fit.
    void setVertices(std::vector<Vec3> v);
    /// One per vertex, or empty for none; another count is refused with a warning.
    void setUV(std::vector<Vec2> uv);
    void setColors(std::vector<Color> colors);
    /// Triangles: 3 indices each; lines: 2 each. Indices that do not fit the vertices, or a count
    /// that is not a whole number of primitives, are refused with a warning (nothing changes).
    bool setIndices(std::vector<int> indices, MeshTopology topology);
    bool setTriangles(std::vector<int> triangles) {
        return setIndices(std::move(triangles), MeshTopology::Triangles);
    }
    void clear();

    /// Axis-aligned bounds of the vertices (zero when there are none).
    Vec3 boundsMin() const { return boundsMin_; }
    Vec3 boundsMax() const { return boundsMax_; }
    /// Goes up at every change, so a renderer knows to rebuild its buffers.
    std::uint64_t version() const { return version_; }

  private:
    void changed();
    std::vector<Vec3> vertices_;
    std::vector<Vec2> uv_;
    std::vector<Color> colors_;
    std::vector<int> indices_;
    MeshTopology topology_ = MeshTopology::Triangles;
    Vec3 boundsMin_{}, boundsMax_{};
    std::uint64_t version_ = 0;
};

/// Holds the mesh an object draws (and a mesh collider may use).
class MeshFilter : public Component {
  public:
    std::shared_ptr<Mesh> mesh;

    static void describe(TypeBuilder<MeshFilter>& t);
};

class MeshRenderer : public Renderer {
  public:
    /// The material as assigned (possibly shared with other renderers).
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void setSharedMaterial(std::shared_ptr<Material> m);
    /// This renderer's own material: the first call copies a shared one, so that changing its
    /// colour touches no other renderer. nullptr when there is none.
    std::shared_ptr<Material> material();
    /// Makes `m` this renderer's own material as it is (no copy).
    void setMaterial(std::shared_ptr<Material> m);

    static void describe(TypeBuilder<MeshRenderer>& t);

  private:
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
};

/// A mesh in a scene file: "Quad" (the unit quad), or {"vertices": [[x, y, z], ...],
/// "uv": [[u, v], ...], "colors": [...], "triangles": [...] or "lines": [...]}, or null.
template <>
struct FieldCodec<std::shared_ptr<Mesh>> {
    static const char* kind() { return "mesh (\"Quad\" or {vertices, uv, triangles|lines})"; }
    static void read(const nlohmann::json& j, std::shared_ptr<Mesh>& out, FieldContext& ctx);
};

}  // namespace glim
