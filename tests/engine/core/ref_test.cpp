// Weak handles: they read empty once their target is destroyed, and never see a later tenant.
#include <gtest/gtest.h>

#include "support/test_world.h"

namespace glim {
namespace {

struct Sparkle : Behaviour {};

TEST(Ref, ReadsEmptyAfterDestroy) {
    test::TestWorld w;
    w.emptyScene();
    auto& parent = GameObject::create("Parent");
    auto& child = GameObject::create("Child", &parent);
    auto& sparkle = child.addComponent<Sparkle>();
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<Sparkle> sparkleRef(sparkle);
    Ref<Component> asComponent(sparkleRef);
    Ref<Transform> transformRef(&child.transform());
    Ref<GameObject> never;
    EXPECT_FALSE(never);
    EXPECT_EQ(asComponent.as<Sparkle>().get(), &sparkle);
    EXPECT_FALSE(asComponent.as<Transform>());

    destroy(&parent);
    EXPECT_EQ(childRef.get(), &child);  // still there until the end of the frame
    w.step();
    for (bool alive : {bool(parentRef), bool(childRef), bool(sparkleRef), bool(asComponent),
                       bool(transformRef), bool(asComponent.as<Sparkle>())})
        EXPECT_FALSE(alive);
    EXPECT_EQ(sparkleRef.get(), nullptr);
    EXPECT_TRUE(parentRef == never);

    // New objects take the freed slots; the old handles still read empty.
    std::vector<GameObject*> fresh;
    for (int i = 0; i < 8; ++i) fresh.push_back(&GameObject::create("Fresh"));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(sparkleRef);
    bool reused = false;
    for (GameObject* g : fresh) reused |= g->id().index == childRef.id().index;
    EXPECT_TRUE(reused);
}

TEST(Ref, ReadsEmptyAfterTheSceneGoes) {
    test::TestWorld w;
    w.addScene("A", [](Scene&) { GameObject::create("Thing").addComponent<Sparkle>(); });
    w.addScene("B", [](Scene&) {});
    w.scenes().loadScene("A");
    Ref<Sparkle> s(GameObject::find("Thing")->getComponent<Sparkle>());
    w.scenes().loadSceneAsync("B");
    w.step();
    EXPECT_FALSE(s);
}

}  // namespace
}  // namespace glim
