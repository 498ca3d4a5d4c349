// The state dump: every loaded object with its place, look and text, inactive ones included.
#include "app/state_dump.h"

#include <gtest/gtest.h>

#include "engine/gfx/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/test_world.h"

namespace glim::app {
namespace {

// Builds a scene of five objects, steps the world once, dumps it and checks the JSON entries one
// by one. Entries are found by slash-joined path with a linear search that returns a pointer into
// the dump, or null when no entry matches. The JSON value must therefore outlive those pointers
// and stay unmodified while they are in use.
const nlohmann::json* findObject(const nlohmann::json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

TEST(StateDump, ListsScenesAndEveryObjectWithItsState) {
    test::TestWorld w;
    w.emptyScene("Shop");
    auto& root = GameObject::create("Root");
    root.setTag("Player");
    root.transform().setPosition({1, 2, 0});
    root.transform().setLocalScale({2, 2, 1});
    auto& star = GameObject::create("Star", &root);
    star.transform().setLocalPosition({0.5f, 0, 0});
    star.transform().setLocalEulerAngles({0, 0, 30});
    auto& sr = star.addComponent<SpriteRenderer>();
    sr.sprite = Sprite::fromTexture(Texture2D::create(4, 4, Color::white(), "starTex"));
    sr.color = {1, 0.5f, 0, 1};
    auto& hidden = GameObject::create("Hidden", &root);
    hidden.setActive(false);

    auto& canvas = GameObject::create("Canvas");
    canvas.addComponent<RectTransform>();
    canvas.addComponent<Canvas>();
    auto& label = GameObject::create("Label", &canvas);
    label.addComponent<RectTransform>();
    label.addComponent<Text>().text = "Hello";
    w.step();

    nlohmann::json d = stateDump(w.runtime());
    EXPECT_EQ(d["activeScene"], "Shop");
    ASSERT_FALSE(d["scenes"].empty());
    EXPECT_EQ(d["scenes"][0]["name"], "Shop");
    // Children, the inactive object and the canvas branch all count: Root, Star, Hidden, Canvas
    // and Label.
    EXPECT_EQ(d["scenes"][0]["objects"], 5);

    const auto* s = findObject(d, "Root/Star");
    ASSERT_TRUE(s);
    EXPECT_EQ((*s)["scene"], "Shop");
    EXPECT_EQ((*s)["name"], "Star");
    EXPECT_EQ((*s)["position"], nlohmann::json({2.0, 2.0, 0.0}));  // 1 + 0.5 x 2
    // World scale: Star keeps its own scale of 1 and takes the 2 from Root.
    EXPECT_EQ((*s)["scale"], nlohmann::json({2.0, 2.0, 1.0}));
    // The angle gets a tolerance because it may not survive float rotation maths exactly, while
    // values such as 0.5 and 2 are exact in binary.
    EXPECT_NEAR((*s)["rotation"][2].get<double>(), 30, 1e-3);
    EXPECT_EQ((*s)["sprite"], "starTex");
    EXPECT_EQ((*s)["color"], nlohmann::json({1.0, 0.5, 0.0, 1.0}));
    EXPECT_EQ((*s)["components"], nlohmann::json({"SpriteRenderer"}));

    EXPECT_EQ((*findObject(d, "Root"))["tag"], "Player");
    const auto* h = findObject(d, "Root/Hidden");
    ASSERT_TRUE(h);
    EXPECT_EQ((*h)["active"], false);
    EXPECT_EQ((*h)["activeSelf"], false);

    const auto* l = findObject(d, "Canvas/Label");
    ASSERT_TRUE(l);
    EXPECT_EQ((*l)["text"], "Hello");
    // Only the key's presence is checked, so the test does not depend on layout numbers.
    EXPECT_TRUE(l->contains("screenRect"));
}

}  // namespace
}  // namespace glim::app
