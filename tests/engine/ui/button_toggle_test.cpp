// Buttons and toggles: bindings by method name from code and from scene files, listeners, and
// what a missing target or method does.
#include <gtest/gtest.h>

#include "engine/content/json_scene_source.h"
#include "engine/content/temp_content.h"
#include "engine/meta/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace glim {

/// Stands for a scene controller whose methods buttons and toggles call by name.
struct UiBindingTarget : Behaviour {
    // Each method appends one line with the argument it received, so a single comparison checks
    // which methods ran, in what order and with which converted values.
    std::vector<std::string> calls;
    void Play() { calls.push_back("Play"); }
    void SelectedItem(int i) { calls.push_back("SelectedItem " + std::to_string(i)); }
    void SelectedSceneLoading(std::string s) { calls.push_back("SelectedSceneLoading " + s); }
    void SoundSwitch(bool on) { calls.push_back(on ? "SoundSwitch on" : "SoundSwitch off"); }
    // Takes a Toggle although bindings hand over a GameObject: the tests expect the toggle's
    // object name here, so the argument has to arrive as the Toggle on that object. Null is
    // written as "none" instead of being dereferenced.
    void SetControl(Toggle* t) {
        calls.push_back("SetControl " + (t ? t->gameObject().name() : "none"));
    }
    // These strings are what bindings look up, both from code and from JSON. Renaming a C++ method
    // changes nothing for them, but changing a string here breaks each binding that uses it.
    static void describe(TypeBuilder<UiBindingTarget>& t) {
        t.method("Play", &UiBindingTarget::Play)
            .method("SelectedItem", &UiBindingTarget::SelectedItem)
            .method("SelectedSceneLoading", &UiBindingTarget::SelectedSceneLoading)
            .method("SoundSwitch", &UiBindingTarget::SoundSwitch)
            .method("SetControl", &UiBindingTarget::SetControl);
    }
};
// The scene test creates this component from its type name in JSON, so it has to be registered,
// not just described.
GLIM_REGISTER(UiBindingTarget);

namespace {

// The target sits on an object called "Home", and the log messages checked below contain that
// name.
struct ButtonToggleTest : test::UiTest {
    UiBindingTarget* target = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        target = &GameObject::create("Home").addComponent<UiBindingTarget>();
    }
    // Builds a binding in the order object, component name, method, argument. Without a second
    // parameter the argument stays empty, which for a toggle means that the new state is passed
    // instead.
    EventBinding bind(std::string method, Arg arg = {}) {
        return {Ref<GameObject>(&target->gameObject()), "", std::move(method), std::move(arg)};
    }
};

TEST_F(ButtonToggleTest, ButtonClickCallsItsBindingsByNameThenItsListeners) {
    auto& button = image("Item", canvas, {100, 100, 200, 100}).gameObject().addComponent<Button>();
    // One binding for each shape of call: an int, a string and no argument at all.
    button.onClick.bindings = {bind("SelectedItem", 3),
                               bind("SelectedSceneLoading", std::string("Spa")), bind("Play")};
    int listened = 0;
    // The order is checked inside the listener because after the tap both have run and nothing
    // would tell which came first.
    button.onClick.addListener([&] {
        EXPECT_EQ(target->calls.size(), 3u) << "bindings run first";
        ++listened;
    });

    tap({150, 150});
    EXPECT_EQ(target->calls,
              (std::vector<std::string>{"SelectedItem 3", "SelectedSceneLoading Spa", "Play"}));
    EXPECT_EQ(listened, 1);

    // The same tap at the same point now leaves the count at 1, so only the interactable flag can
    // have made the difference.
    button.setInteractable(false);
    tap({150, 150});
    EXPECT_EQ(listened, 1) << "a button that is not interactable does not click";
}

TEST_F(ButtonToggleTest, BrokenBindingsCallNothingAndSayWhy) {
    auto& button = image("B", canvas, {100, 100, 200, 100}).gameObject().addComponent<Button>();
    auto& doomed = GameObject::create("Doomed");
    // The four broken bindings come before the good one, so "Play" is recorded only if a failed
    // binding does not stop those after it.
    button.onClick.bindings = {
        bind("Missing"),
        bind("SelectedItem", std::string("three")),  // a string where an int is taken
        {Ref<GameObject>(&doomed), "", "Play", {}},
        {Ref<GameObject>(&target->gameObject()), "Button", "Play", {}},  // no Button there
        bind("Play"),
    };
    // Destroyed after the binding was made, so its reference was valid once and points to an
    // object that is gone by the time of the tap.
    destroy(&doomed);
    w.step();

    tap({150, 150});
    EXPECT_EQ(target->calls, (std::vector<std::string>{"Play"})) << "the good binding still runs";
    EXPECT_TRUE(w.logged("'Home' has no method 'Missing'"));
    EXPECT_TRUE(w.logged("'Home'.SelectedItem takes int, the binding gives string"));
    EXPECT_TRUE(w.logged("the object for 'Play' is missing"));
    EXPECT_TRUE(w.logged("'Home' has no Button with a method 'Play'"));
}

TEST_F(ButtonToggleTest, ToggleReportsItsNewState) {
    auto& t = image("Sound", canvas, {100, 100, 100, 100}).gameObject().addComponent<Toggle>();
    // The check mark covers 110 to 190 on both axes, so the first tap at 150 lands on it and has
    // to reach the toggle through the parent. That tap disables it, and the second one hits the
    // toggle's own image.
    Image& check = image("Check", &t.gameObject(), {10, 10, 80, 80});
    t.graphic = &check;
    // No argument of its own: the binding gets the new state. With one, it gets that.
    t.onValueChanged.bindings = {bind("SoundSwitch"),
                                 bind("SetControl", Ref<GameObject>(&t.gameObject()))};
    std::vector<bool> heard;
    t.onValueChanged.addListener([&](bool on) { heard.push_back(on); });
    w.step();
    EXPECT_TRUE(t.isOn());
    EXPECT_TRUE(check.enabled());

    tap({150, 150});
    EXPECT_FALSE(t.isOn());
    EXPECT_FALSE(check.enabled());
    tap({150, 150});
    // Two taps, two bindings each. SoundSwitch alternates with the state, while SetControl gets
    // its own fixed argument both times.
    EXPECT_EQ(target->calls, (std::vector<std::string>{"SoundSwitch off", "SetControl Sound",
                                                       "SoundSwitch on", "SetControl Sound"}));
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));

    // From code: a change reports, setting the same state or setting without notice does not.
    t.setIsOn(true);
    // The toggle is already on, so the call before this adds nothing to the heard list. This one
    // turns it off silently, though the graphic still follows, which makes the next setIsOn(true)
    // a real change and adds the one extra true.
    t.setIsOnWithoutNotify(false);
    EXPECT_FALSE(check.enabled());
    t.setIsOn(true);
    EXPECT_EQ(heard, (std::vector<bool>{false, true, true}));
}

// Uses plain TEST with its own world and content folder, as the scene brings its own canvas and
// target.
TEST(ButtonSceneFile, BindingsLoadFromTheSceneAndBadOnesAreReported) {
    test::TempContent content;
    test::TestWorld world;
    world.scenes().addSource(std::make_shared<JsonSceneSource>());
    // Anchors and pivots at zero make anchoredPosition the bottom left corner: Play covers x 100
    // to 300 and Long x 400 to 500, both y 100 to 200. Long's binding passes the toggle's own
    // object by id, so an object can be referred to from within its own description.
    content.write("scenes/Menu.json", R"({ "objects": [
      { "id": "home", "name": "Home", "components": [ { "type": "UiBindingTarget" } ] },
      { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
        "children": [
          { "name": "Play", "components": [
              { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                "anchoredPosition": [100, 100], "sizeDelta": [200, 100] },
              { "type": "Image", "color": [1, 0.5, 0.5] },
              { "type": "Button", "onClick": [
                  { "target": "home", "method": "SelectedItem", "int": 4 },
                  { "target": "home", "component": "UiBindingTarget", "method": "SelectedSceneLoading",
                    "string": "MakeUp" } ] } ] },
          { "id": "long", "name": "Long", "components": [
              { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                "anchoredPosition": [400, 100], "sizeDelta": [100, 100] },
              { "type": "Image" },
              { "type": "Toggle", "isOn": false, "onValueChanged": [
                  { "target": "home", "method": "SoundSwitch" },
                  { "target": "home", "method": "SetControl", "object": "long" } ] } ] }
        ] }
    ] })");
    // Asserted, not expected, because the lines below dereference what the scene created.
    ASSERT_TRUE(world.scenes().loadScene("Menu"));
    world.step();
    auto* home = GameObject::find("Home")->getComponent<UiBindingTarget>();
    // Press and release are fed before a single step, so a complete tap has to work within one
    // frame.
    auto tap = [&](Vec2 p) {
        world.input().feedPointerDown(0, p);
        world.input().feedPointerUp(0, p);
        world.step();
    };
    tap({150, 150});
    tap({450, 150});
    // The toggle starts off in the file, so its one tap reports on.
    EXPECT_EQ(home->calls,
              (std::vector<std::string>{"SelectedItem 4", "SelectedSceneLoading MakeUp",
                                        "SoundSwitch on", "SetControl Long"}));

    // One onClick entry as JSON text, and the words its error message has to contain.
    struct Bad {
        const char* binding;
        const char* complaint;
    };
    const Bad bad[] = {
        {R"({ "target": "home" })", "needs a \"method\""},
        {R"({ "method": "Play" })", "needs a \"target\""},
        {R"({ "target": "home", "method": "SelectedItem", "int": "4" })", "must be an integer"},
        {R"({ "target": "home", "method": "SelectedItem", "int": 1, "string": "x" })",
         "more than one argument"},
        {R"({ "target": "nobody", "method": "Play" })", "no object with id 'nobody'"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.binding);
        // Without this a message left by an earlier row could satisfy the check for a later one.
        log::clearCaptured();
        // The same file is overwritten for each row, so loading has to read it again every time.
        // The button needs no image or canvas, since it is never tapped.
        content.write("scenes/Broken.json", std::string(R"({ "objects": [
          { "id": "home", "name": "Home", "components": [ { "type": "UiBindingTarget" } ] },
          { "name": "B", "components": [ { "type": "Button", "onClick": [ )") +
                                                b.binding + " ] } ] } ] }");
        // One bad entry fails the whole scene load, whereas a broken binding made in code is only
        // reported when the click runs it.
        EXPECT_FALSE(world.scenes().loadScene("Broken"));
        EXPECT_TRUE(world.logged(b.complaint));
    }
}

}  // namespace
}  // namespace glim
