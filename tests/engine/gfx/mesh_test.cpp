// Meshes, per-renderer materials, and their scene-file forms.
#include "engine/gfx/mesh.h"

#include <gtest/gtest.h>

#include "support/test_world.h"
#include "tests/engine/gfx/field_reader.h"

namespace glim {
namespace {

// Covers the rules for mesh data, the material copies that renderers make, and reading both from
// scene JSON. Vertices go in first, because indices and UVs are checked against them. A shared
// material may serve several renderers, while material() hands out one that belongs to a single
// renderer. Refused input leaves the previous data in place.
TEST(Mesh, IndicesMustFitTheVertices) {
    log::setEcho(false);
    Mesh m;
    m.name = "grid";
    m.setVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 2}});
    EXPECT_EQ(m.boundsMin(), (Vec3{0, 0, 0}));
    EXPECT_EQ(m.boundsMax(), (Vec3{1, 1, 2}));
    EXPECT_TRUE(m.setIndices({0, 1, 1, 2, 2, 3}, MeshTopology::Lines));
    EXPECT_EQ(m.topology(), MeshTopology::Lines);

    std::uint64_t v = m.version();
    struct Case {
        std::vector<int> indices;
        MeshTopology topology;
    } bad[] = {{{0, 1, 4}, MeshTopology::Triangles},
               {{0, 1, -1}, MeshTopology::Triangles},
               {{0, 1, 2, 3}, MeshTopology::Triangles},
               {{0, 1, 2}, MeshTopology::Lines}};
    // With four vertices, 4 is one past the end and -1 is below the range. Four indices do not
    // divide into triangles, nor three into lines.
    for (const Case& c : bad) EXPECT_FALSE(m.setIndices(c.indices, c.topology));
    EXPECT_EQ(m.indices(), (std::vector<int>{0, 1, 1, 2, 2, 3}));
    EXPECT_EQ(m.version(), v);

    // One UV for four vertices does not match the vertex count, so it is refused and the list
    // stays empty.
    m.setUV({{0, 0}});
    EXPECT_TRUE(m.uv().empty());
    // Fewer vertices drop the indices that no longer fit.
    m.setVertices({{0, 0, 0}});
    EXPECT_TRUE(m.indices().empty());
}

TEST(Mesh, MaterialIsCopiedOnceForItsRenderer) {
    test::TestWorld w;
    w.emptyScene();
    auto shared = Material::create(Texture2D::create(4, 4), Color::white());
    auto& a = GameObject::create("A").addComponent<MeshRenderer>();
    auto& b = GameObject::create("B").addComponent<MeshRenderer>();
    // With no material set there is nothing to copy, so the result is null.
    EXPECT_EQ(a.material(), nullptr);
    a.setSharedMaterial(shared);
    b.setSharedMaterial(shared);

    // This first call makes the copy, so the colour written next reaches neither the shared
    // material nor the other renderer.
    auto own = a.material();
    own->color = Color::red();
    EXPECT_EQ(a.material(), own);  // copied once, not every call
    EXPECT_EQ(shared->color, Color::white());
    EXPECT_EQ(b.sharedMaterial()->color, Color::white());
    // The copy draws the same texture object, so pixels written to it show on both.
    EXPECT_EQ(own->mainTexture, shared->mainTexture);

    auto swapped = Material::create(nullptr, Color::blue());
    b.setMaterial(swapped);
    // A material passed to setMaterial() counts as the renderer's own, so material() returns that
    // same object and makes no copy.
    EXPECT_EQ(b.material(), swapped);
}

TEST(Mesh, SceneFileForms) {
    test::TestWorld w;
    w.emptyScene();
    auto& g = GameObject::create("Grid");
    auto& mf = g.addComponent<MeshFilter>();
    auto& mr = g.addComponent<MeshRenderer>();

    EXPECT_EQ(test::readField(mf, "mesh", "Quad"), "");
    ASSERT_TRUE(mf.mesh);
    EXPECT_EQ(mf.mesh->vertices().size(), 4u);
    EXPECT_EQ(mf.mesh->uv()[3], (Vec2{1, 1}));

    // The key that holds the indices picks the topology; these four make the segments 0-1 and 1-2.
    nlohmann::json lines = {{"vertices", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}},
                            {"lines", {0, 1, 1, 2}}};
    EXPECT_EQ(test::readField(mf, "mesh", lines), "");
    EXPECT_EQ(mf.mesh->topology(), MeshTopology::Lines);
    EXPECT_EQ(mf.mesh->indices().size(), 4u);

    auto before = mf.mesh;
    for (const nlohmann::json& bad :
         {nlohmann::json("Sphere"),
          nlohmann::json{{"vertices", {{0, 0, 0}}}, {"triangles", {0, 0, 1}}},
          nlohmann::json{{"vertices", {{0, 0, 0}}}, {"uv", {{0, 0}, {1, 1}}}},
          nlohmann::json{{"verts", {}}}}) {
        EXPECT_NE(test::readField(mf, "mesh", bad), "") << bad.dump();
        // Comparing pointers shows that the old mesh object itself stays, not an equal one built
        // again.
        EXPECT_EQ(mf.mesh, before);
    }

    nlohmann::json mat = {{"shader", "Sprites/Default"}, {"color", {1, 1, 1, 0.5}}};
    EXPECT_EQ(test::readField(mr, "material", mat), "");
    ASSERT_TRUE(mr.sharedMaterial());
    EXPECT_EQ(mr.sharedMaterial()->color.a, 0.5f);
    EXPECT_EQ(mr.sharedMaterial()->shader, "Sprites/Default");
    // A misspelt key must be reported, or the material would silently keep its default colour.
    EXPECT_NE(test::readField(mr, "material", {{"colour", {1, 1, 1}}}), "");
}

}  // namespace
}  // namespace glim
