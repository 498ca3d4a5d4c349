// Template copies: the parts and tree come along, references inside the template point into the
// copy, references outside stay, and what cannot be copied is said.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/pixelart/template_copy.h"
#include "support/test_world.h"

namespace glim {
namespace {

// The template is built so that its references lead three ways: to a component on its own child,
// to an object outside it, and to its own root. Each way has its own check on the copy further
// down.
TEST(TemplateCopy, CopiesPartsAndPointsInnerReferencesIntoTheCopy) {
    test::TestWorld world;
    world.emptyScene();
    GameObject& outside = GameObject::create("Controller");
    GameObject& tmpl = GameObject::create("Swatch");
    tmpl.setTag("Palette");
    tmpl.setLayer(5);
    tmpl.transform().setLocalScale({2, 2, 1});
    tmpl.addComponent<RectTransform>().setSizeDelta({80, 60});
    Image& face = tmpl.addComponent<Image>();
    face.color = Color::red();
    GameObject& mark = GameObject::create("Mark", &tmpl);
    Image& markImage = mark.addComponent<Image>();
    mark.addComponent<Toggle>();  // not a part a template may have
    mark.setActive(false);
    Button& b = tmpl.addComponent<Button>();
    b.targetGraphic = markImage;
    // One binding mixes both kinds: its target lies outside the template and its argument inside,
    // so the copy has to settle the two separately.
    b.onClick.bindings.push_back({outside, "", "Pick", Ref<GameObject>(mark)});
    b.onClick.bindings.push_back({tmpl, "", "Wiggle", {}});
    // Switched off last, so an active copy can only come from the true passed to make; the second
    // copy, made without it, stays off.
    tmpl.setActive(false);

    const TemplateCopy plan(tmpl);
    GameObject& copy = plan.make(&outside, true);
    EXPECT_TRUE(copy.activeSelf());
    EXPECT_EQ(copy.parent(), &outside);
    EXPECT_EQ(copy.tag(), "Palette");
    EXPECT_EQ(copy.layer(), 5);
    EXPECT_EQ(copy.transform().localScale(), Vec3(2, 2, 1));
    EXPECT_EQ(copy.getComponent<RectTransform>()->sizeDelta(), Vec2(80, 60));
    EXPECT_EQ(copy.getComponent<Image>()->color, Color::red());
    ASSERT_EQ(copy.childCount(), 1);
    GameObject& copiedMark = *copy.child(0);
    EXPECT_FALSE(copiedMark.activeSelf());
    EXPECT_EQ(copiedMark.getComponent<Toggle>(), nullptr);
    EXPECT_TRUE(log::contains(LogLevel::Warning, "Toggle"));

    Button& cb = *copy.getComponent<Button>();
    // The pointer is compared with the Image on the copied child, so a reference to a component
    // must land on the matching component of the copy, not on the template's.
    EXPECT_EQ(cb.targetGraphic.get(), copiedMark.getComponent<Image>());
    ASSERT_EQ(cb.onClick.bindings.size(), 2u);
    EXPECT_EQ(cb.onClick.bindings[0].target.get(), &outside);  // outside the template: kept
    EXPECT_EQ(std::get<Ref<GameObject>>(cb.onClick.bindings[0].argument).get(), &copiedMark);
    EXPECT_EQ(cb.onClick.bindings[1].target.get(), &copy);
    // The template itself is untouched.
    EXPECT_EQ(b.targetGraphic.get(), &markImage);
    EXPECT_FALSE(tmpl.activeSelf());

    // The same plan serves again after its first copy, here with no parent.
    GameObject& second = plan.make(nullptr);
    EXPECT_FALSE(second.activeSelf());  // like the template
    EXPECT_NE(&second, &copy);
}

TEST(TemplateCopy, ACopyStaysWhereItIsPutThroughItsFirstLayout) {
    test::TestWorld world;
    world.emptyScene();
    GameObject& canvas = GameObject::create("Canvas");
    canvas.addComponent<RectTransform>();
    GameObject& label = GameObject::create("Label", &canvas);
    label.addComponent<RectTransform>();
    label.addComponent<Text>().text = "7";
    const TemplateCopy plan(label);
    GameObject& copy = plan.make(&canvas);
    // Placed before any layout has been run by hand; applyLayout below must then leave the local
    // position at (3, -2, 0) rather than work out another from the rect.
    plan.place(copy, {3, -2, 0});
    // Compared by address, because the template's own Text also reads "7" and the text alone would
    // not tell them apart.
    EXPECT_EQ(plan.rootText(copy), copy.getComponent<Text>());
    EXPECT_EQ(plan.rootText(copy)->text, "7");
    copy.getComponent<RectTransform>()->applyLayout();
    EXPECT_EQ(copy.transform().localPosition(), Vec3(3, -2, 0));
}

}  // namespace
}  // namespace glim
