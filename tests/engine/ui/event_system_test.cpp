// The event system: what a press hits, where its events go, drags, clicks and the selection.
#include <functional>

#include <gtest/gtest.h>

#include "engine/gfx/camera.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "support/main_camera.h"
#include "ui_fixture.h"

namespace glim {
namespace {

using test::Journal;

struct EventSystemTest : test::UiTest {};

TEST_F(EventSystemTest, TopmostRaycastTargetIsHit) {
    // The change is applied to the upper image only, and expected names the object that the press
    // should then find.
    struct Case {
        const char* name;
        std::function<void(Image& top)> change;
        const char* expected;
    };
    // Bottom covers 100 to 300 on both axes and Top 150 to 350, so the tested point (200, 160)
    // lies in both. Whenever Top drops out, Bottom has to be found behind it.
    const Case cases[] = {
        {"later sibling on top", [](Image&) {}, "Top"},
        {"not a raycast target", [](Image& t) { t.raycastTarget = false; }, "Bottom"},
        {"disabled", [](Image& t) { t.setEnabled(false); }, "Bottom"},
        {"inactive", [](Image& t) { t.gameObject().setActive(false); }, "Bottom"},
        {"scaled to nothing",
         [](Image& t) {
             t.transform().setLocalScale({0, 0, 1});
         },
         "Bottom"},
        {"rotated away from the point",
         [](Image& t) {
             // Top turns about its bottom left corner at (150, 150). The point is (50, 10) from
             // there, about 11 degrees above the x axis, while the turned square spans 45 to 135
             // degrees. Its upright bounding box would still contain the point, so the test has to
             // use the real shape.
             t.transform().setLocalEulerAngles({0, 0, 45});
         },
         "Bottom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& root = element("Root", canvas, {0, 0, 1080, 1920});
        image("Bottom", &root, {100, 100, 200, 200});
        Image& top = image("Top", &root, {150, 150, 200, 200});
        c.change(top);
        // Asked without a step after the change, so the hit test has to see current layout and
        // flags rather than those of the last frame.
        GameObject* hit = events().raycastUI({200, 160});
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name(), c.expected);
        // Outside both: nothing, and the screen-sized root has no graphic to stop the press.
        EXPECT_EQ(events().raycastUI({50, 50}), nullptr);
        // Clears this row's images away before the next row builds its own at the same place.
        root.setActive(false);
        destroy(&root);
        w.step();
    }
}

TEST_F(EventSystemTest, CanvasesAreHitOverlayFirstThenBySortingOrder) {
    // 5 units up and down: 192 px a unit, (0, 0) mid-screen.
    test::addMainCamera({0, 0, -10}, "Camera");

    // At 192 px a unit the 4 unit square is 768 px wide and centred on the screen, so it covers x
    // 156 to 924 and y 576 to 1344.
    auto& world = GameObject::create("World");
    world.addComponent<RectTransform>().setSizeDelta({4, 4});
    world.addComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    world.addComponent<Image>();

    GameObject& high = makeCanvas("High", 5);
    image("HighImage", &high, {500, 900, 100, 100});
    image("LowImage", canvas, {500, 900, 100, 100});  // the fixture's canvas, order 0

    // The list runs from front to back. All three images contain the point, so only the canvas
    // order decides.
    std::vector<std::string> names;
    for (GameObject* g : events().raycastAll({540, 960})) names.push_back(g->name());
    EXPECT_EQ(names, (std::vector<std::string>{"HighImage", "LowImage", "World"}));

    // 2 world units right of the centre is 384 px right: on the world canvas only.
    EXPECT_EQ(events().raycastUI({540 + 350, 960})->name(), "World");
    // x is 940 here, 16 px past the right edge of the world canvas at 924.
    EXPECT_EQ(events().raycastUI({540 + 400, 960}), nullptr);

    // Below the fixture canvas's 0, and the next query has to notice it without a step in between.
    high.getComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(events().raycastUI({540, 960})->name(), "LowImage");
}

// Picture is the only graphic and has no handler, so each event has to climb from it. Inner and
// Outer both listen, but only the nearest enabled one gets the event.
TEST_F(EventSystemTest, EventsBubbleToTheNearestLiveHandler) {
    GameObject& outer = element("Outer", canvas, {0, 0, 1080, 1920});
    GameObject& inner = element("Inner", &outer, {0, 0, 1080, 1920});
    image("Picture", &inner, {100, 100, 100, 100});
    log(outer, "outer");
    auto& innerLog = log(inner, "inner");

    tap({150, 150});
    EXPECT_EQ(journal, (Journal{"inner.down", "inner.up", "inner.click"}));

    journal.clear();
    // A disabled handler does not swallow the event: the search goes on to Outer.
    innerLog.setEnabled(false);
    tap({150, 150});
    EXPECT_EQ(journal, (Journal{"outer.down", "outer.up", "outer.click"}));

    // A press that hits nothing goes nowhere, even with handlers on screen-sized parents.
    journal.clear();
    tap({500, 500});
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventSystemTest, PressingASelectableSelectsItAndPressingNothingClears) {
    Image& playImage = image("Play", canvas, {100, 100, 200, 100});
    auto& play = playImage.gameObject().addComponent<Button>();
    // The icon covers 110 to 160 on both axes, so the presses at (120, 120) and (115, 115) both
    // land on it and the button is found through its parent.
    image("Icon", &playImage.gameObject(), {10, 10, 50, 50});
    Image& locked = image("Locked", canvas, {400, 100, 200, 100});
    locked.gameObject().addComponent<Button>().setInteractable(false);
    image("Backdrop", canvas, {0, 1000, 1080, 500});

    // Press and release are separate here to show that selection happens on the press.
    press({120, 120});
    EXPECT_EQ(events().currentSelectedGameObject(), &play.gameObject());
    release({120, 120});
    EXPECT_EQ(events().currentSelectedGameObject(), &play.gameObject()) << "kept after release";

    tap({500, 1200});  // a plain image: nothing selectable
    EXPECT_EQ(events().currentSelectedGameObject(), nullptr);

    tap({115, 115});  // the icon inside the button selects the button
    EXPECT_EQ(events().currentSelectedGameObject(), &play.gameObject());
    // The locked button is hit but cannot take the selection, and the old selection is cleared
    // rather than kept.
    tap({450, 120});  // a button that is not interactable
    EXPECT_EQ(events().currentSelectedGameObject(), nullptr);

    // Selects the button again first, otherwise the selection would already be null and the next
    // tap would prove nothing.
    tap({120, 120});
    tap({900, 50});  // empty screen
    EXPECT_EQ(events().currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndNeverEndsInAClick) {
    Image& tool = image("Tool", canvas, {100, 100, 100, 100});
    auto& l = log(tool.gameObject(), "tool");

    press({150, 150});
    moveTo({158, 150});  // 8 px: still a press
    EXPECT_EQ(journal, (Journal{"tool.down"}));
    // Only 3 px from the last move but 11 from the press, so the threshold is measured from where
    // the press began. Begin and the first drag arrive in the same frame.
    moveTo({161, 150});  // 11 px
    EXPECT_EQ(journal, (Journal{"tool.down", "tool.begin", "tool.drag"}));
    moveTo({900, 1500});  // far outside the tool: the drag stays with it
    release({900, 1500});
    // The release adds no further drag because the pointer has not moved since, and up comes
    // before end.
    EXPECT_EQ(journal, (Journal{"tool.down", "tool.begin", "tool.drag", "tool.drag", "tool.up",
                                "tool.end"}));

    // Index 3 is the second drag, after down, begin and the first drag. Its delta counts from the
    // previous position (161, 150), not from the press.
    const PointerEventData& far = l.events[3];
    EXPECT_EQ(far.position, Vec2(900, 1500));
    EXPECT_EQ(far.delta, Vec2(900 - 161, 1500 - 150));
    EXPECT_EQ(far.pressPosition, Vec2(150, 150));
    // The dragged object stays the tool although the raycast under the pointer finds nothing.
    EXPECT_EQ(far.pointerDrag.get(), &tool.gameObject());
    EXPECT_EQ(far.pointerCurrentRaycast.get(), nullptr);
    EXPECT_EQ(events().pointer(0), nullptr) << "released";

    // Back over the tool after a drag: still no click.
    journal.clear();
    // The pointer returns to the exact press point, so the click is ruled out by the drag having
    // begun, not by the distance at release.
    press({150, 150});
    moveTo({180, 150});
    moveTo({150, 150});
    release({150, 150});
    EXPECT_EQ(journal, (Journal{"tool.down", "tool.begin", "tool.drag", "tool.drag", "tool.up",
                                "tool.end"}));
}

TEST_F(EventSystemTest, ClickNeedsTheReleaseOverThePressedHandler) {
    auto& a = image("A", canvas, {100, 100, 100, 100}).gameObject();
    auto& b = image("B", canvas, {200, 100, 100, 100}).gameObject();
    // Handles clicks and nothing else, so a press has to be remembered for an object without a
    // down handler, and no drag can start.
    struct ClickOnly : Behaviour, PointerClickHandler {
        int clicks = 0;
        void onPointerClick(PointerEventData&) override { ++clicks; }
    };
    auto& ca = a.addComponent<ClickOnly>();
    auto& cb = b.addComponent<ClickOnly>();

    press({150, 150});
    moveTo({250, 150});  // no drag handler anywhere: a long move is no drag
    release({250, 150});
    // The sum shows that neither the pressed image nor the one under the release was clicked.
    EXPECT_EQ(ca.clicks + cb.clicks, 0);

    // Moves 40 px, well past the drag threshold, but stays inside A. With no drag handler to take
    // over, it still counts as a click.
    press({150, 150});
    moveTo({190, 150});
    release({190, 150});
    EXPECT_EQ(ca.clicks, 1);
    EXPECT_EQ(cb.clicks, 0);
}

TEST_F(EventSystemTest, DisabledHandlersReceiveNothingEvenMidDrag) {
    Image& tool = image("Tool", canvas, {100, 100, 100, 100});
    auto& l = log(tool.gameObject(), "tool");

    press({150, 150});
    moveTo({200, 150});
    // From here the handler gets no drag, up or end, so a component disabled while held cannot
    // rely on those calls to finish its work.
    l.setEnabled(false);  // a tool whose job ended while it is held
    moveTo({250, 150});
    release({250, 150});
    EXPECT_EQ(journal, (Journal{"tool.down", "tool.begin", "tool.drag"}));

    // Enabled again but its object inactive: not hit, and nothing reaches it.
    l.setEnabled(true);
    tool.gameObject().setActive(false);
    journal.clear();
    tap({150, 150});
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventSystemTest, DragInAButtonGoesToTheDragHandlerAboveAndReleasesTheButton) {
    GameObject& strip = image("Strip", canvas, {0, 0, 1080, 300}).gameObject();
    auto& stripLog = log(strip, "strip");
    Image& item = image("Item", &strip, {100, 100, 100, 100});
    // Has no drag methods, so the search for a drag handler passes it and finds the strip.
    struct PressOnly : Behaviour, PointerDownHandler, PointerUpHandler, PointerClickHandler {
        Journal* j = nullptr;
        void onPointerDown(PointerEventData&) override { j->push_back("item.down"); }
        void onPointerUp(PointerEventData&) override { j->push_back("item.up"); }
        void onPointerClick(PointerEventData&) override { j->push_back("item.click"); }
    };
    // The journal pointer has to be set before the first press, as the handlers use it unchecked.
    item.gameObject().addComponent<PressOnly>().j = &journal;
    (void)stripLog;

    press({150, 150});
    moveTo({180, 150});
    release({180, 150});
    // The item gets its up when the drag begins, between the strip's begin and first drag, and
    // neither a second up nor a click at the release. The strip never gets a down, because the
    // item took the press.
    EXPECT_EQ(journal, (Journal{"item.down", "strip.begin", "item.up", "strip.drag", "strip.end"}));
}

TEST_F(EventSystemTest, TwoFingersAreTrackedApart) {
    auto& a = image("A", canvas, {100, 100, 100, 100}).gameObject();
    auto& b = image("B", canvas, {500, 100, 100, 100}).gameObject();
    log(a, "a");
    log(b, "b");
    w.input().feedPointerDown(0, {150, 150});
    w.input().feedPointerDown(1, {550, 150});
    w.step();
    // The second finger's move is fed before the first finger's release, yet the first finger's up
    // and click are expected first: the journal follows the pointers, not the order of feeding.
    w.input().feedPointerMove(1, {600, 150});
    w.input().feedPointerUp(0, {150, 150});
    w.step();
    // The last argument is the pointer id. The second finger has moved 50 px, so it ends a drag
    // while the first made a click.
    release({600, 150}, 1);
    EXPECT_EQ(journal, (Journal{"a.down", "b.down", "a.up", "a.click", "b.begin", "b.drag", "b.up",
                                "b.end"}));
}

TEST_F(EventSystemTest, PointerOverUI) {
    image("Panel", canvas, {0, 0, 1080, 300});
    image("Label", canvas, {0, 1000, 500, 100}).raycastTarget = false;
    // Only moves are fed, so the answer has to hold for a pointer that is not pressed.
    w.input().feedPointerMove(0, {500, 100});
    w.step();
    EXPECT_TRUE(events().isPointerOverUI());
    w.input().feedPointerMove(0, {500, 1050});
    w.step();
    EXPECT_FALSE(events().isPointerOverUI());
}

TEST_F(EventSystemTest, TextIsARaycastTargetOnlyWhenMarked) {
    auto& label = element("Label", canvas, {100, 100, 200, 50}).addComponent<Text>();
    // Unlike an image, a text lets presses through until it is told otherwise.
    EXPECT_EQ(events().raycastUI({150, 120}), nullptr);
    label.raycastTarget = true;
    EXPECT_EQ(events().raycastUI({150, 120}), &label.gameObject());
}

TEST_F(EventSystemTest, TwoDimensionalCollidersTakeEventsBelowTheUI) {
    auto& camObject = test::addMainCamera({0, 0, -10}, "Camera").gameObject();
    Physics2D::get();  // the collider registry

    auto& crown = GameObject::create("Crown");
    // The object stays at the origin, so the box covers x 444 to 636 and y 864 to 1056, around the
    // tapped point.
    crown.addComponent<BoxCollider2D>().size = {1, 1};  // 192 px square at mid-screen
    log(crown, "crown");

    tap({540, 960});
    EXPECT_TRUE(journal.empty()) << "only cameras with a raycaster reach colliders";

    // Adding the raycaster is the only change between the two taps, so it alone makes the collider
    // reachable.
    camObject.addComponent<Physics2DRaycaster>();
    tap({540, 960});
    EXPECT_EQ(journal, (Journal{"crown.down", "crown.up", "crown.click"}));

    journal.clear();
    // The bar has no handler, yet the press does not fall through to the collider: being hit is
    // enough to block it.
    image("Bar", canvas, {0, 900, 1080, 120});
    tap({540, 960});
    EXPECT_TRUE(journal.empty()) << "the UI over it takes the press";
}

}  // namespace
}  // namespace glim
