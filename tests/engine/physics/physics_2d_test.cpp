// 2D trigger contacts: when they begin, who hears of them, and shapes that do or do not touch.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/meta/type_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "support/test_world.h"

namespace glim {
namespace {

struct ContactLog : Behaviour {
    std::vector<Ref<Collider2D>> others;
    int* heard = nullptr;  // outlives the object, for objects the test destroys
    void onTriggerEnter2D(Collider2D& other) override {
        others.emplace_back(&other);
        if (heard) ++*heard;
    }
};

struct Pieces {
    GameObject* object;
    BoxCollider2D* box;
    ContactLog* log;
};

Pieces boxAt(const char* name, Vec2 pos, bool trigger) {
    auto& g = GameObject::create(name);
    g.transform().setPosition(Vec3(pos));
    auto& box = g.addComponent<BoxCollider2D>();
    box.isTrigger = trigger;
    return {&g, &box, &g.addComponent<ContactLog>()};
}

class Physics2DTest : public ::testing::Test {
  protected:
    void SetUp() override { w.emptyScene(); }
    test::TestWorld w;
};

TEST_F(Physics2DTest, ContactBeginsOnceAndTellsBothObjects) {
    auto tool = boxAt("Tool", {0, 0}, true);
    auto face = boxAt("Face", {0.5f, 0.5f}, false);
    auto& quiet = face.object->addComponent<ContactLog>();
    quiet.setEnabled(false);
    w.step();
    ASSERT_EQ(tool.log->others.size(), 1u);
    ASSERT_EQ(face.log->others.size(), 1u);
    EXPECT_EQ(tool.log->others[0].get(), face.box);
    EXPECT_EQ(face.log->others[0].get(), tool.box);
    EXPECT_TRUE(quiet.others.empty());

    w.step(5);  // staying in contact says nothing more
    EXPECT_EQ(tool.log->others.size(), 1u);
    EXPECT_EQ(face.log->others.size(), 1u);
}

TEST_F(Physics2DTest, ContactBeginsAgainAfterTheColliderComesBack) {
    auto tool = boxAt("Tool", {0, 0}, true);
    auto face = boxAt("Face", {0.5f, 0}, false);
    w.step();
    ASSERT_EQ(tool.log->others.size(), 1u);

    face.box->setEnabled(false);
    w.step();
    EXPECT_EQ(tool.log->others.size(), 1u);  // a disabled collider touches nothing
    face.box->setEnabled(true);
    w.step();
    EXPECT_EQ(tool.log->others.size(), 2u);

    // Off and on again between two passes still counts as a new contact.
    face.box->setEnabled(false);
    face.box->setEnabled(true);
    w.step();
    EXPECT_EQ(tool.log->others.size(), 3u);

    face.object->setActive(false);
    w.step();
    face.object->setActive(true);
    w.step();
    EXPECT_EQ(tool.log->others.size(), 4u);
    EXPECT_EQ(face.log->others.size(), 4u);

    // Moved apart for a pass and back.
    face.object->transform().setPosition({5, 0, 0});
    w.step();
    face.object->transform().setPosition({0.5f, 0, 0});
    w.step();
    EXPECT_EQ(tool.log->others.size(), 5u);

    // Moved away and back between passes: the contact never ended.
    face.object->transform().setPosition({5, 0, 0});
    face.object->transform().setPosition({0.5f, 0, 0});
    w.step();
    EXPECT_EQ(tool.log->others.size(), 5u);
}

TEST_F(Physics2DTest, NoContactWithoutATriggerOrWithinOneObject) {
    auto a = boxAt("A", {0, 0}, false);
    auto b = boxAt("B", {0.5f, 0}, false);
    auto& own = a.object->addComponent<CircleCollider2D>();
    own.isTrigger = true;
    own.setEnabled(false);
    w.step(2);
    EXPECT_TRUE(a.log->others.empty());
    EXPECT_TRUE(b.log->others.empty());

    // The object's own trigger touches B, never its own box.
    own.setEnabled(true);
    w.step();
    ASSERT_EQ(a.log->others.size(), 1u);
    EXPECT_EQ(a.log->others[0].get(), b.box);
    ASSERT_EQ(b.log->others.size(), 1u);
    EXPECT_EQ(b.log->others[0].get(), &own);
}

struct DestroyOther : Behaviour {
    bool wholeObject = true;
    int calls = 0;
    void onTriggerEnter2D(Collider2D& other) override {
        ++calls;
        if (wholeObject)
            destroy(&other.gameObject());
        else
            destroy(&other);
    }
};

TEST_F(Physics2DTest, CollidersDestroyedWhileOverlappingDropOut) {
    auto tool = boxAt("Tool", {0, 0}, true);
    auto& killer = tool.object->addComponent<DestroyOther>();
    auto face = boxAt("Face", {0.5f, 0}, false);
    int faceHeard = 0;
    face.log->heard = &faceHeard;
    Ref<GameObject> faceRef(face.object);
    w.step();
    EXPECT_EQ(killer.calls, 1);
    // The other side still hears of the contact that began before it was destroyed.
    EXPECT_EQ(faceHeard, 1);
    EXPECT_FALSE(faceRef);
    w.step(2);
    EXPECT_EQ(w.runtime().system<Physics2D>().contactCount(), 0u);

    // Only the collider goes; its object stays and can get a new one.
    killer.wholeObject = false;
    auto second = boxAt("Second", {0.5f, 0}, false);
    Ref<BoxCollider2D> secondBox(second.box);
    w.step();
    EXPECT_EQ(killer.calls, 2);
    EXPECT_FALSE(secondBox);
    w.step();
    EXPECT_EQ(killer.calls, 2);
    second.object->addComponent<BoxCollider2D>();
    w.step();
    EXPECT_EQ(killer.calls, 3);
}

TEST_F(Physics2DTest, OverlapPointFindsEnabledCollidersOnly) {
    auto a = boxAt("A", {0, 0}, false);
    auto b = boxAt("B", {0.8f, 0}, true);
    auto c = boxAt("C", {0.4f, 0}, false);
    c.object->setActive(false);
    auto& physics = Physics2D::get();
    EXPECT_EQ(physics.overlapPoint({0.4f, 0}), (std::vector<Collider2D*>{a.box, b.box}));
    EXPECT_EQ(physics.overlapPoint({-0.5f, 0.5f}), (std::vector<Collider2D*>{a.box}));  // corner
    EXPECT_TRUE(physics.overlapPoint({3, 3}).empty());
    a.box->setEnabled(false);
    EXPECT_EQ(physics.overlapPoint({0.4f, 0}), (std::vector<Collider2D*>{b.box}));
}

// The sweep must find exactly the pairs a test of every pair finds.
TEST_F(Physics2DTest, BroadPhaseAgreesWithEveryPairTest) {
    std::vector<Collider2D*> all;
    for (int i = 0; i < 300; ++i) {
        auto& g = GameObject::create("C" + std::to_string(i));
        g.transform().setPosition({Random::range(-20.0f, 20.0f), Random::range(-20.0f, 20.0f), 0});
        g.transform().setLocalEulerAngles({0, 0, Random::range(0.0f, 90.0f)});
        Collider2D* c;
        if (i % 2) {
            auto& box = g.addComponent<BoxCollider2D>();
            box.size = {Random::range(0.1f, 3.0f), Random::range(0.1f, 3.0f)};
            c = &box;
        } else {
            auto& circle = g.addComponent<CircleCollider2D>();
            circle.radius = Random::range(0.1f, 1.5f);
            c = &circle;
        }
        c->isTrigger = i % 3 != 0;
        all.push_back(c);
    }
    std::size_t expected = 0;
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            if ((all[i]->isTrigger || all[j]->isTrigger) && all[i]->overlaps(*all[j])) ++expected;
    ASSERT_GT(expected, 20u);  // the layout must actually produce contacts
    w.step();
    EXPECT_EQ(w.runtime().system<Physics2D>().contactCount(), expected);
}

struct ShapeCase {
    const char* what;
    Vec3 circlePos;
    float radius;
    Vec3 boxPos;
    Vec2 boxSize;
    float boxAngle;  // degrees about z
    bool overlaps;
};

// Shapes built on real objects, so position, scale and rotation go through the transform.
class ShapeOverlap : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeOverlap, CircleAgainstBox) {
    test::TestWorld w;
    w.emptyScene();
    const ShapeCase& k = GetParam();
    auto& cg = GameObject::create("Circle");
    cg.transform().setPosition(k.circlePos);
    auto& circle = cg.addComponent<CircleCollider2D>();
    circle.radius = k.radius;
    auto& bg = GameObject::create("Box");
    bg.transform().setPosition(k.boxPos);
    bg.transform().setLocalEulerAngles({0, 0, k.boxAngle});
    auto& box = bg.addComponent<BoxCollider2D>();
    box.size = k.boxSize;
    EXPECT_EQ(circle.overlaps(box), k.overlaps) << k.what;
    EXPECT_EQ(box.overlaps(circle), k.overlaps) << k.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShapeOverlap,
    ::testing::Values(
        ShapeCase{"touching the right edge", {1.5f, 0, 0}, 0.5f, {0, 0, 0}, {2, 2}, 0, true},
        ShapeCase{"just off the right edge", {1.5f, 0, 0}, 0.49f, {0, 0, 0}, {2, 2}, 0, false},
        ShapeCase{"inside the box", {0.2f, 0.1f, 0}, 0.1f, {0, 0, 0}, {2, 2}, 0, true},
        ShapeCase{"box inside the circle", {0, 0, 0}, 5, {0.5f, 0, 0}, {1, 1}, 0, true},
        // Bounds overlap near a corner, but the corner is 0.566 from the centre.
        ShapeCase{"off a corner", {1.4f, 1.4f, 0}, 0.5f, {0, 0, 0}, {2, 2}, 0, false},
        ShapeCase{"over a corner", {1.3f, 1.3f, 0}, 0.5f, {0, 0, 0}, {2, 2}, 0, true},
        // A diamond: its corner reaches 1.414 along x, its edge is far from (1.2, 1.2).
        ShapeCase{"diamond corner", {1.8f, 0, 0}, 0.5f, {0, 0, 0}, {2, 2}, 45, true},
        ShapeCase{"beside a diamond edge", {1.1f, 1.1f, 0}, 0.5f, {0, 0, 0}, {2, 2}, 45, false},
        ShapeCase{"z is ignored", {1.5f, 0, 7}, 0.5f, {0, 0, -3}, {2, 2}, 0, true}));

TEST(ShapeOverlap2D, CirclesScaleAndOffsetThroughTheirTransforms) {
    test::TestWorld w;
    w.emptyScene();
    auto& parent = GameObject::create("Parent");
    parent.transform().setLocalScale({2, 0.5f, 1});
    auto& a = GameObject::create("A", &parent);
    auto& ca = a.addComponent<CircleCollider2D>();
    ca.radius = 0.5f;  // world radius 1: the larger scale wins
    auto& b = GameObject::create("B");
    auto& cb = b.addComponent<CircleCollider2D>();
    cb.radius = 0.5f;

    struct Case {
        float bx;
        bool overlaps;
    };
    for (Case k : {Case{1.5f, true}, Case{1.6f, false}, Case{-1.5f, true}}) {
        b.transform().setPosition({k.bx, 0, 0});
        EXPECT_EQ(ca.overlaps(cb), k.overlaps) << "circle at x " << k.bx;
    }

    // An offset moves the shape in local space: scaled by the parent to world x 2.
    ca.offset = {1, 0};
    b.transform().setPosition({3.5f, 0, 0});
    EXPECT_TRUE(ca.overlaps(cb));
    b.transform().setPosition({-0.5f, 0, 0});  // would touch the unshifted circle
    EXPECT_FALSE(ca.overlaps(cb));
}

TEST(ShapeOverlap2D, RotatedBoxes) {
    test::TestWorld w;
    w.emptyScene();
    auto& a = GameObject::create("A");
    auto& ba = a.addComponent<BoxCollider2D>();
    auto& b = GameObject::create("B");
    auto& bb = b.addComponent<BoxCollider2D>();
    a.transform().setLocalEulerAngles({0, 0, 45});
    b.transform().setLocalEulerAngles({0, 0, 45});
    // Two unit diamonds along the diagonal: their bounds overlap at any of these spots, but
    // across their edges they are one unit wide, so they meet only at 0.7071 along x and y.
    b.transform().setPosition({0.75f, 0.75f, 0});
    EXPECT_FALSE(ba.overlaps(bb));
    b.transform().setPosition({0.7f, 0.7f, 0});
    EXPECT_TRUE(ba.overlaps(bb));
    // Corner into edge along x: the diamond's corner reaches 0.707.
    b.transform().setLocalEulerAngles({0, 0, 0});
    b.transform().setPosition({1.2f, 0, 0});
    EXPECT_TRUE(ba.overlaps(bb));
    b.transform().setPosition({1.25f, 0, 0});
    EXPECT_FALSE(ba.overlaps(bb));
}

TEST(Collider2DRegistry, SceneFieldsAreRegistered) {
    const TypeInfo* box = TypeRegistry::find("BoxCollider2D");
    const TypeInfo* circle = TypeRegistry::find("CircleCollider2D");
    ASSERT_TRUE(box && circle);
    for (const char* f : {"isTrigger", "offset", "size"}) EXPECT_TRUE(box->field(f)) << f;
    for (const char* f : {"isTrigger", "offset", "radius"}) EXPECT_TRUE(circle->field(f)) << f;
    EXPECT_FALSE(box->isAbstract());
    EXPECT_TRUE(TypeRegistry::find("Collider2D")->isAbstract());
}

}  // namespace
}  // namespace glim
