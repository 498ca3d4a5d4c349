// Change stamps: every change that can move what a subtree draws reaches its root's stamp, and
// nothing else does.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/support/test_world.h"

namespace glim {
namespace {

// Builds the tree Root > Middle > Leaf beside an unrelated Other, then compares a root's
// subtreeRevision() before and after a change. Stamps take the number of the current change epoch,
// so a test reads the revision, opens a new epoch with beginChangeEpoch() and only then makes the
// change. The table test calls build() again for each case, which points the fields at a new tree
// and leaves the earlier objects in the scene.
struct StampFixture : ::testing::Test {
    test::TestWorld world;
    GameObject* root = nullptr;
    GameObject* middle = nullptr;
    GameObject* leaf = nullptr;
    GameObject* other = nullptr;
    Text* label = nullptr;

    void SetUp() override {
        world.emptyScene();
        build();
    }
    // The closing step lets the new objects go through their first frame, so whatever that frame
    // changes is already in the stamps a test reads next.
    void build() {
        root = &GameObject::create("Root");
        middle = &GameObject::create("Middle", root);
        leaf = &GameObject::create("Leaf", middle);
        leaf->addComponent<RectTransform>();
        label = &leaf->addComponent<Text>();
        other = &GameObject::create("Other");
        world.step();
    }
};

TEST_F(StampFixture, EveryChangeBelowReachesTheRoot) {
    // The lambdas reach leaf, middle, other and label through the fixture when they run, so each
    // one acts on the tree from the latest build().
    const std::pair<std::string, std::function<void()>> changes[] = {
        {"move",
         [&] {
             leaf->transform().setLocalPosition({1, 2, 0});
         }},
        {"turn",
         [&] {
             leaf->transform().setLocalEulerAngles({0, 0, 30});
         }},
        {"scale",
         [&] {
             leaf->transform().setLocalScale({2, 2, 1});
         }},
        {"world move",
         [&] {
             leaf->transform().setPosition({5, 5, 0});
         }},
        {"resize",
         [&] {
             leaf->getComponent<RectTransform>()->setSizeDelta({10, 10});
         }},
        {"anchor",
         [&] {
             leaf->getComponent<RectTransform>()->setAnchorMax({1, 1});
         }},
        {"pivot",
         [&] {
             leaf->getComponent<RectTransform>()->setPivot({0, 0});
         }},
        {"font size", [&] { label->setFontSize(80); }},
        {"disable", [&] { label->setEnabled(false); }},
        {"deactivate", [&] { leaf->setActive(false); }},
        {"layer", [&] { leaf->setLayer(5); }},
        {"add component", [&] { leaf->addComponent<Text>(); }},
        {"destroy component", [&] { destroy(label); }},
        {"destroy object", [&] { destroy(leaf); }},
        {"new child", [&] { GameObject::create("New", middle); }},
        {"reorder", [&] { GameObject::create("Second", middle).setAsFirstSibling(); }},
        {"move away", [&] { leaf->setParent(other); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // Each case needs its own tree, because an earlier one may have destroyed, disabled or
        // moved the leaf.
        build();
        std::uint64_t before = root->subtreeRevision();
        // Without a new epoch the change could be stamped with the number the root already carries
        // from build(), and the two reads would look equal.
        GameObject::beginChangeEpoch();
        change();
        EXPECT_NE(root->subtreeRevision(), before);
        // Freeing what was destroyed, at the end of the frame, is a change of its own.
        before = root->subtreeRevision();
        GameObject::beginChangeEpoch();
        world.step();
        // Matches "destroy component" and "destroy object" but neither "disable" nor "deactivate",
        // which free nothing and must leave the stamp still during the step.
        if (name.starts_with("destroy"))
            EXPECT_NE(root->subtreeRevision(), before);
        else
            EXPECT_EQ(root->subtreeRevision(), before);
    }
}

TEST_F(StampFixture, SettingTheSameValueOrChangingAnotherTreeLeavesTheStamp) {
    std::uint64_t before = root->subtreeRevision();
    GameObject::beginChangeEpoch();
    leaf->transform().setLocalPosition(leaf->transform().localPosition());
    label->setFontSize(label->fontSize());
    leaf->setActive(true);
    // Other is a root itself, so its move has no path up to Root.
    other->transform().setLocalPosition({9, 9, 9});
    world.step();
    EXPECT_EQ(root->subtreeRevision(), before);
}

TEST_F(StampFixture, GainingAChildStampsTheNewParentsEvenWhenTheChildWasStampedAlready) {
    GameObject::beginChangeEpoch();
    // Stamps Leaf, Middle and Root in this epoch, but not Other. The reparenting below falls in
    // the same epoch, so an upward walk that stopped at the already stamped Leaf would never reach
    // Other.
    leaf->transform().setLocalPosition({3, 3, 0});
    std::uint64_t before = other->subtreeRevision();
    leaf->setParent(other);
    EXPECT_NE(other->subtreeRevision(), before);
    EXPECT_EQ(other->subtreeRevision(), GameObject::changeEpoch());
}

}  // namespace
}  // namespace glim
