// Rotate and Dragable: the spin keeps x and z and ignores frame rate; the marker follows the flag.
#include <gtest/gtest.h>

#include "engine/gfx/sprite_renderer.h"
#include "engine/meta/type_registry.h"
#include "game/shell/dragable.h"
#include "game/shell/rotate.h"
#include "game/shell/touch_selectable.h"
#include "support/test_world.h"

namespace glim {

/// Selects its target from a deferred call, late in the frame's order.
struct ShellLateSelector : Behaviour {
    Ref<GameObject> target;
    void SelectNow() { target->getComponent<TouchSelectable>()->setSelected(true); }
    static void describe(TypeBuilder<ShellLateSelector>& t) {
        t.method("SelectNow", &ShellLateSelector::SelectNow);
    }
};
GLIM_REGISTER(ShellLateSelector);

namespace {

TEST(Rotate, SpinsAboutYAtOneHundredDegreesASecondKeepingXAndZ) {
    for (float dt : {1.0f / 60.0f, 1.0f / 20.0f}) {
        SCOPED_TRACE(dt);
        test::TestWorld w;
        w.emptyScene();
        GameObject& g = GameObject::create("Spinner");
        g.transform().setLocalEulerAngles({30, 10, 20});
        Rotate& r = g.addComponent<Rotate>();
        w.step(1, dt);  // start copies the angles, then the first update turns
        EXPECT_NEAR(r.angle.x, 30, 1e-3);
        EXPECT_NEAR(r.angle.z, 20, 1e-3);

        w.stepSeconds(4.0f - dt, dt);
        // 4 s at 100 degrees a second from 10: past a full turn, and not wrapped.
        EXPECT_NEAR(r.angle.y, 410, 0.05f);
        EXPECT_NEAR(r.angle.x, 30, 1e-3);
        EXPECT_NEAR(r.angle.z, 20, 1e-3);
        Vec3 e = g.transform().localEulerAngles();
        EXPECT_NEAR(e.x, 30, 1e-3);
        EXPECT_NEAR(e.y, 410, 0.05f);
        EXPECT_NEAR(e.z, 20, 1e-3);
    }
}

struct DragableRig {
    test::TestWorld w;
    GameObject* crown = nullptr;
    TouchSelectable* flag = nullptr;
    SpriteRenderer* marker = nullptr;
    DragableRig() {
        w.emptyScene();
        crown = &GameObject::create("Crown");
        flag = &crown->addComponent<TouchSelectable>();
        GameObject::create("Picture", crown);
        marker = &GameObject::create("Marker", crown).addComponent<SpriteRenderer>();
        crown->addComponent<Dragable>();
    }
};

TEST(Dragable, MarkerFollowsTheFlagInTheFrameItChanges) {
    DragableRig rig;
    rig.w.step(30);
    EXPECT_FALSE(rig.marker->enabled());  // never selected: never shown

    rig.flag->setSelected(true);
    rig.w.step();
    EXPECT_TRUE(rig.marker->enabled());
    rig.flag->setSelected(false);
    rig.w.step();
    EXPECT_FALSE(rig.marker->enabled());

    // A flag set by a deferred call, after every update of the frame, still shows that frame.
    auto& late = GameObject::create("Late").addComponent<ShellLateSelector>();
    late.target = rig.crown;
    rig.w.step();
    late.invoke("SelectNow", 0.05f);
    while (!rig.flag->isSelected()) {
        rig.w.step();
        EXPECT_EQ(rig.marker->enabled(), rig.flag->isSelected());
    }
}

TEST(Dragable, WithoutAMarkerItWarnsOnceAndLeavesTheObjectAlone) {
    test::TestWorld w;
    w.emptyScene();
    GameObject& g = GameObject::create("Plain");
    g.addComponent<TouchSelectable>().setSelected(true);
    auto& only = GameObject::create("OnlyChild", &g).addComponent<SpriteRenderer>();
    g.addComponent<Dragable>();
    w.step(5);
    EXPECT_TRUE(only.enabled());
    int warnings = 0;
    for (auto& l : log::captured())
        warnings += l.text.find("Dragable on 'Plain'") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace glim
