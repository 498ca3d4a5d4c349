// 3D ray casts: texture coordinates on placed quads, the nearest hit, and what is never hit.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/gfx/mesh.h"
#include "engine/meta/type_registry.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "support/test_world.h"

namespace glim {
namespace {

// A unit quad on the xy plane, UV (0, 0) at the bottom left; the diagonal runs 0-2.
std::shared_ptr<Mesh> unitQuad() {
    auto m = std::make_shared<Mesh>();
    m->setVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}});
    m->setUV({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    m->setTriangles({0, 2, 1, 0, 3, 2});
    return m;
}

// Through its MeshFilter, like a scene's canvas surface.
MeshCollider& quadObject(const char* name, Vec3 pos, Vec3 scale, Vec3 euler = {}) {
    auto& g = GameObject::create(name);
    g.transform().setPosition(pos);
    g.transform().setLocalScale(scale);
    g.transform().setLocalEulerAngles(euler);
    g.addComponent<MeshFilter>().mesh = unitQuad();
    return g.addComponent<MeshCollider>();
}

Ray towardsScreen(float x, float y, float z = -10) {
    return Ray({x, y, z}, {0, 0, 1});
}

class RaycastTest : public ::testing::Test {
  protected:
    void SetUp() override { w.emptyScene(); }
    test::TestWorld w;
};

TEST_F(RaycastTest, TextureCoordinateAcrossAMovedAndScaledQuad) {
    // World x 0..4, y 0..2.
    auto& canvas = quadObject("Canvas", {2, 1, 0}, {4, 2, 1});
    struct Case {
        float x, y, u, v;
    };
    for (Case k : {Case{2, 1, 0.5f, 0.5f},  // centre, on the shared diagonal
                   Case{0.01f, 0.01f, 0.0025f, 0.005f}, Case{3.99f, 0.01f, 0.9975f, 0.005f},
                   Case{3.99f, 1.99f, 0.9975f, 0.995f}, Case{0.01f, 1.99f, 0.0025f, 0.995f},
                   Case{1, 1.5f, 0.25f, 0.75f}}) {
        SCOPED_TRACE(testing::Message() << "at " << k.x << ", " << k.y);
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast(towardsScreen(k.x, k.y), hit));
        EXPECT_NEAR(hit.textureCoord.x, k.u, 1e-5f);
        EXPECT_NEAR(hit.textureCoord.y, k.v, 1e-5f);
        EXPECT_NEAR(hit.distance, 10, 1e-5f);
        EXPECT_NEAR(hit.point.x, k.x, 1e-5f);
        EXPECT_NEAR(hit.point.z, 0, 1e-5f);
        EXPECT_NEAR(hit.normal.z, -1, 1e-6f);
        EXPECT_EQ(hit.collider, &canvas);
        EXPECT_GE(hit.triangleIndex, 0);
    }

    RaycastHit hit;
    hit.distance = 123;
    for (Ray miss : {towardsScreen(4.05f, 1), towardsScreen(-0.05f, 1), towardsScreen(2, 2.05f),
                     towardsScreen(2, -0.05f), Ray({2, 1, -10}, {0, 0, -1})})
        EXPECT_FALSE(Physics::raycast(miss, hit));
    EXPECT_EQ(hit.distance, 123);  // a miss leaves the result alone

    EXPECT_FALSE(Physics::raycast(towardsScreen(2, 1), hit, 9.9f));
    EXPECT_TRUE(Physics::raycast(towardsScreen(2, 1), hit, 10.1f));
}

// Rays through the edge two triangles share must not slip through the crack between them.
TEST_F(RaycastTest, SharedEdgeLeavesNoGap) {
    auto& tilted = quadObject("Tilted", {0.3f, -0.1f, 5}, {3, 7, 1}, {10, 20, 33});
    const Vec3 eye{0.37f, -0.21f, -10};
    int misses = 0;
    for (int i = 1; i < 2000; ++i) {
        float t = i / 2000.0f - 0.5f;
        Vec3 onDiagonal = tilted.transform().transformPoint({t, t, 0});
        RaycastHit hit;
        if (!Physics::raycast(Ray(eye, onDiagonal - eye), hit)) ++misses;
    }
    EXPECT_EQ(misses, 0);
}

TEST_F(RaycastTest, ObliqueRaysAndRotatedQuads) {
    // Turned a quarter about z: local (x, y) lies at world (-y, x).
    quadObject("Turned", {0, 0, 0}, {1, 1, 1}, {0, 0, 90});
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(towardsScreen(0.25f, 0.4f), hit));
    EXPECT_NEAR(hit.textureCoord.x, 0.9f, 1e-5f);
    EXPECT_NEAR(hit.textureCoord.y, 0.25f, 1e-5f);

    // Seen from the back (a flipped card) it is still hit, with the normal facing the ray.
    ASSERT_TRUE(Physics::raycast(Ray({0.25f, 0.4f, 3}, {0, 0, -1}), hit));
    EXPECT_NEAR(hit.textureCoord.x, 0.9f, 1e-5f);
    EXPECT_NEAR(hit.normal.z, 1, 1e-6f);

    // An oblique ray from a perspective eye: distance along the ray, not along z.
    Vec3 eye{0, 0, -4};
    Vec3 target{-0.3f, 0.2f, 0};
    ASSERT_TRUE(Physics::raycast(Ray(eye, target - eye), hit));
    EXPECT_NEAR(hit.distance, Vec3::distance(eye, target), 1e-5f);
    EXPECT_NEAR(hit.textureCoord.x, 0.7f, 1e-5f);  // local (0.2, 0.3)
    EXPECT_NEAR(hit.textureCoord.y, 0.8f, 1e-5f);
}

TEST_F(RaycastTest, NearestEnabledColliderOnTheMaskWins) {
    auto& far = quadObject("Far", {0, 0, 0}, {2, 2, 1});
    // The near one uses a mesh given to the collider, with its UVs mirrored in u.
    auto& nearObj = GameObject::create("Near");
    nearObj.transform().setPosition({0, 0, -2});
    auto& near = nearObj.addComponent<MeshCollider>();
    near.sharedMesh = unitQuad();
    near.sharedMesh->setUV({{1, 0}, {0, 0}, {0, 1}, {1, 1}});
    nearObj.setLayer(5);

    RaycastHit hit;
    Ray ray = towardsScreen(0.25f, 0);
    ASSERT_TRUE(Physics::raycast(ray, hit));
    EXPECT_EQ(hit.collider, &near);
    EXPECT_NEAR(hit.distance, 8, 1e-5f);
    EXPECT_NEAR(hit.textureCoord.x, 0.25f, 1e-5f);

    ASSERT_TRUE(Physics::raycast(ray, hit, 100, ~(1 << 5)));
    EXPECT_EQ(hit.collider, &far);
    EXPECT_NEAR(hit.textureCoord.x, 0.625f, 1e-5f);

    near.setEnabled(false);
    ASSERT_TRUE(Physics::raycast(ray, hit));
    EXPECT_EQ(hit.collider, &far);
    near.setEnabled(true);
    nearObj.setActive(false);
    ASSERT_TRUE(Physics::raycast(ray, hit));
    EXPECT_EQ(hit.collider, &far);

    nearObj.setActive(true);
    destroy(&nearObj);
    ASSERT_TRUE(Physics::raycast(ray, hit));  // being destroyed counts as gone
    EXPECT_EQ(hit.collider, &far);
    w.step();
    far.setEnabled(false);
    EXPECT_FALSE(Physics::raycast(ray, hit));
}

TEST_F(RaycastTest, BoxColliderFollowsItsTransform) {
    // Long along local x, turned so that it stands along world y: x -0.5..0.5, y -2..2.
    auto& g = GameObject::create("Post");
    g.transform().setLocalScale({4, 1, 1});
    g.transform().setLocalEulerAngles({0, 0, 90});
    auto& box = g.addComponent<BoxCollider>();

    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(Ray({-5, 1.5f, 0}, {1, 0, 0}), hit));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-5f);
    EXPECT_NEAR(hit.normal.y, 0, 1e-5f);
    EXPECT_EQ(hit.textureCoord, Vec2{});
    EXPECT_EQ(hit.triangleIndex, -1);
    EXPECT_FALSE(Physics::raycast(Ray({1.5f, -5, 0}, {0, 1, 0}), hit));  // beside it
    EXPECT_FALSE(Physics::raycast(Ray({0, 0, 0}, {1, 0, 0}), hit));      // from inside

    // Offset centre in local units, scaled by the object.
    box.center = {0.5f, 0, 0};
    ASSERT_TRUE(Physics::raycast(Ray({0, 10, 0}, {0, -1, 0}), hit));
    EXPECT_NEAR(hit.point.y, 4, 1e-5f);

    // Scaled to nothing: no volume, no hit, no arithmetic on a singular matrix.
    g.transform().setLocalScale({0, 1, 1});
    EXPECT_FALSE(Physics::raycast(Ray({-5, 1.5f, 0}, {1, 0, 0}), hit));
}

TEST_F(RaycastTest, MeshColliderWithoutATriangleMeshIsNeverHit) {
    auto& bare = GameObject::create("Bare");
    bare.addComponent<MeshCollider>();
    auto& lines = GameObject::create("Lines");
    auto& lc = lines.addComponent<MeshCollider>();
    lc.sharedMesh = std::make_shared<Mesh>();
    lc.sharedMesh->setVertices({{-1, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    lc.sharedMesh->setIndices({0, 1, 1, 2}, MeshTopology::Lines);
    RaycastHit hit;
    EXPECT_FALSE(Physics::raycast(towardsScreen(0, 0.2f), hit));

    // A filter that gets its mesh after the collider was added is used from then on.
    auto& filter = bare.addComponent<MeshFilter>();
    filter.mesh = unitQuad();
    EXPECT_TRUE(Physics::raycast(towardsScreen(0, 0.2f), hit));
}

// The pixel board's plane: through the board's position, facing its forward axis.
TEST(PlaneRaycast, HitParallelAndBehind) {
    struct Case {
        const char* what;
        Vec3 normal, point;
        Ray ray;
        bool hits;
        float enter;
    };
    for (const Case& k : {
             Case{"facing away", {0, 0, 1}, {0, 0, 2}, Ray({1, 1, -10}, {0, 0, 1}), true, 12},
             Case{"facing the ray", {0, 0, -1}, {0, 0, 2}, Ray({1, 1, -10}, {0, 0, 1}), true, 12},
             Case{"oblique", {0, 0, 1}, {5, 5, 0}, Ray({0, 0, -3}, {0, 4, 3}), true, 5},
             Case{"parallel", {0, 0, 1}, {0, 0, 0}, Ray({0, 0, -1}, {1, 0, 0}), false, 0},
             Case{"behind", {0, 0, 1}, {0, 0, -20}, Ray({0, 0, -10}, {0, 0, 1}), false, -10},
         }) {
        float enter = 99;
        EXPECT_EQ(Plane(k.normal, k.point).raycast(k.ray, enter), k.hits) << k.what;
        EXPECT_NEAR(enter, k.enter, 1e-5f) << k.what;
        if (k.hits) {
            EXPECT_NEAR(k.ray.getPoint(enter).z, k.point.z, 1e-5f) << k.what;
        }
    }
}

TEST(ColliderRegistry, SceneFieldsAreRegistered) {
    const TypeInfo* box = TypeRegistry::find("BoxCollider");
    const TypeInfo* mesh = TypeRegistry::find("MeshCollider");
    ASSERT_TRUE(box && mesh);
    EXPECT_TRUE(box->field("size") && box->field("center"));
    EXPECT_TRUE(mesh->field("sharedMesh"));
}

}  // namespace
}  // namespace glim
