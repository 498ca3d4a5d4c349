// Scene and prefab files: loading, references, prefab instances and overrides, and the errors
// that keep a bad file from loading.
#include <gtest/gtest.h>

#include "engine/content/json_scene_source.h"
#include "engine/content/prefab.h"
#include "engine/content/resources.h"
#include "engine/meta/type_registry.h"
#include "support/test_world.h"
#include "temp_content.h"

namespace glim {
namespace {

// Writes small scene and prefab files into a temporary content folder, loads them through
// JsonSceneSource or Prefab::instantiate, and checks the objects that come out. Two component
// types made for the tests receive the values: a plain one with a text, and a behaviour with
// numbers, lists and references that also notes what it saw when it woke. Good files are checked
// by walking the object tree, and by there being no errors in the log. Bad files are checked by
// the text of their errors and by the scene loaded before them staying in place.
enum class CtMode { A, B, C };

// A plain component, not a behaviour, so it has no enabled state. The "plain component disabled"
// case relies on that.
struct CtLabel : Component {
    std::string text;
    // Only names listed here can be set from a file. "txt" is therefore an unknown field, and the
    // error for it is expected to mention "text".
    static void describe(TypeBuilder<CtLabel>& t) { t.field("text", &CtLabel::text); }
};

struct CtPanel : Behaviour {
    int count = 0;
    float speed = 1;
    bool flag = false;
    std::string title;
    Vec2 size;
    // Files give the mode as a number counted from 0, so 2 means C.
    CtMode mode = CtMode::A;
    Ref<GameObject> target;
    // A file may fill this with the id of the component itself or with the id of an object that
    // carries a CtLabel. An object without one is an error.
    Ref<CtLabel> text;
    std::vector<Ref<GameObject>> items;
    std::vector<Ref<CtLabel>> labels;
    std::vector<int> numbers;

    // What awake saw: fields and references must already be in place.
    int countAtAwake = -1;
    // Noted during awake because a look at target after loading could not tell whether the
    // reference was set in time.
    bool targetAtAwake = false;
    // Stays 0 for a component the file disables, and is 1 after a run-time instance is made.
    int enables = 0;
    void awake() override {
        countAtAwake = count;
        targetAtAwake = static_cast<bool>(target);
    }
    void onEnable() override { ++enables; }

    // Ties the names used in files to the members. The three members that record what happened are
    // left out, so a file cannot set them and spoil the checks.
    static void describe(TypeBuilder<CtPanel>& t) {
        t.field("count", &CtPanel::count)
            .field("speed", &CtPanel::speed)
            .field("flag", &CtPanel::flag)
            .field("title", &CtPanel::title)
            .field("size", &CtPanel::size)
            .field("mode", &CtPanel::mode)
            .field("target", &CtPanel::target)
            .field("text", &CtPanel::text)
            .field("items", &CtPanel::items)
            .field("labels", &CtPanel::labels)
            .field("numbers", &CtPanel::numbers);
    }
};

// Registration is what lets "type": "CtLabel" in a file find the class by name. "CtNoSuch" has
// none and must fail.
GLIM_REGISTER(CtLabel);
GLIM_REGISTER(CtPanel);

// The content folder is declared before the world, so it is set up first and removed last, after
// the world that loads from it has gone.
struct SceneFiles : ::testing::Test {
    test::TempContent content;
    test::TestWorld world;
    SceneFiles() { world.scenes().addSource(std::make_shared<JsonSceneSource>()); }

    // Gives null both when there is no such object and when the object has no CtPanel. Inactive
    // objects are found too.
    CtPanel* panelOf(std::string_view path) {
        GameObject* g = GameObject::findIncludingInactive(path);
        return g ? g->getComponent<CtPanel>() : nullptr;
    }
    // Counts errors only. Warnings, such as the one for a prefab missing at run time, do not add
    // to it.
    std::size_t errorCount() {
        std::size_t n = 0;
        for (auto& l : log::captured()) n += l.level == LogLevel::Error;
        return n;
    }
};

TEST_F(SceneFiles, HierarchyFieldsAndForwardReferencesLoad) {
    // The panel's fields name "label", "labelText" and "hidden" before the file defines them
    // further down, so references can only be resolved once the whole tree has been read.
    content.write("scenes/Home.json", R"({ "objects": [
      // Comments help authors; the reader skips them.
      { "id": "panel", "name": "Panel", "tag": "Menu", "layer": 5,
        "position": [1, 2], "rotation": [0, 0, 15], "scale": [2, 3, 4],
        "components": [ { "type": "CtPanel", "id": "script", "count": 3, "speed": 2.5,
                          "flag": true, "title": "Hi", "size": [4, 5], "mode": 2,
                          "target": "label", "text": "labelText",
                          "items": ["label", "hidden", null], "labels": ["labelText", "label"],
                          "numbers": [1, 2, 3] } ],
        "children": [
          { "id": "label", "name": "Label",
            "components": [ { "type": "CtLabel", "id": "labelText", "text": "Play" } ] },
          { "id": "hidden", "name": "Hidden", "active": false },
          { "name": "Quiet", "components": [ { "type": "CtPanel", "enabled": false, "count": 9 } ] }
        ] },
      { "name": "Second" }
    ] })");
    EXPECT_EQ(world.scenes().sceneNames(), (std::vector<std::string>{"Home"}));
    ASSERT_TRUE(world.scenes().loadScene("Home"));
    world.step();

    GameObject* panel = GameObject::find("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->tag(), "Menu");
    EXPECT_EQ(panel->layer(), 5);
    // The file gives two numbers for the position, and z is then 0.
    EXPECT_EQ(panel->transform().localPosition(), Vec3(1, 2, 0));
    EXPECT_NEAR(panel->transform().localEulerAngles().z, 15, 1e-4);
    EXPECT_EQ(panel->transform().localScale(), Vec3(2, 3, 4));
    ASSERT_EQ(panel->childCount(), 3);
    EXPECT_EQ(panel->child(0)->name(), "Label");
    EXPECT_EQ(panel->child(1)->name(), "Hidden");
    EXPECT_FALSE(panel->child(1)->activeSelf());
    // Panel and Second. Panel's three children are not roots.
    EXPECT_EQ(world.scenes().activeScene()->rootCount(), 2u);

    CtPanel* p = panel->getComponent<CtPanel>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 3);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->title, "Hi");
    EXPECT_EQ(p->size, Vec2(4, 5));
    EXPECT_EQ(p->mode, CtMode::C);
    EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));

    GameObject* label = panel->child(0);
    CtLabel* labelText = label->getComponent<CtLabel>();
    EXPECT_EQ(labelText->text, "Play");
    EXPECT_EQ(p->target.get(), label);
    EXPECT_EQ(p->text.get(), labelText);
    ASSERT_EQ(p->items.size(), 3u);
    EXPECT_EQ(p->items[0].get(), label);
    EXPECT_EQ(p->items[1].get(), panel->child(1));
    // A null in a list keeps its place as an empty reference, which is why the size above is 3 and
    // not 2.
    EXPECT_FALSE(p->items[2]);
    ASSERT_EQ(p->labels.size(), 2u);
    EXPECT_EQ(p->labels[0].get(), labelText);  // by component id
    EXPECT_EQ(p->labels[1].get(), labelText);  // by the id of an object that has one

    // The starting value is -1, so 3 shows both that awake ran and that the count was already set
    // by then.
    EXPECT_EQ(p->countAtAwake, 3);
    EXPECT_TRUE(p->targetAtAwake);

    // Disabled in the file: awake ran with its fields set, onEnable did not.
    CtPanel* quiet = panelOf("Quiet");
    ASSERT_NE(quiet, nullptr);
    EXPECT_FALSE(quiet->enabled());
    EXPECT_EQ(quiet->countAtAwake, 9);
    EXPECT_EQ(quiet->enables, 0);
    EXPECT_EQ(errorCount(), 0u);
}

TEST_F(SceneFiles, PrefabInstancesAreIndependentAndTakeOverrides) {
    // The defaults that the two instances below share: count 1, the text "Default", and references
    // by ids that have a meaning only inside the prefab.
    content.write("Prefabs/Button.json", R"({ "id": "root", "name": "Button",
      "components": [ { "type": "CtPanel", "count": 1, "target": "label", "text": "caption" } ],
      "children": [ { "id": "label", "name": "Label",
                      "components": [ { "type": "CtLabel", "id": "caption", "text": "Default" } ] } ] })");
    // An override's key is a child path followed by a component type: "Label/CtLabel" reaches the
    // label's text, while a bare "CtPanel" means the component on the instance's own root. Quit
    // overrides neither the count nor the text, so it shows whether Play's changes leak into the
    // shared prefab.
    content.write("scenes/Menu.json", R"({ "objects": [
      { "prefab": "Prefabs/Button", "id": "play", "name": "Play", "position": [0, -3, 0],
        "overrides": { "Label/CtLabel": { "text": "Play" }, "CtPanel": { "count": 7 } } },
      { "prefab": "Prefabs/Button", "id": "quit", "name": "Quit",
        "overrides": { "CtPanel": { "target": null, "enabled": false } },
        "children": [ { "name": "Badge" } ] },
      { "name": "Menu", "components": [ { "type": "CtPanel", "target": "play/Label", "text": "quit/Label" } ] }
    ] })");
    ASSERT_TRUE(world.scenes().loadScene("Menu"));

    GameObject* play = GameObject::find("Play");
    GameObject* quit = GameObject::findIncludingInactive("Quit");
    ASSERT_NE(play, nullptr);
    ASSERT_NE(quit, nullptr);
    ASSERT_NE(play, quit);
    GameObject* playLabel = play->findChild("Label");
    GameObject* quitLabel = quit->findChild("Label");
    ASSERT_TRUE(playLabel && quitLabel);
    EXPECT_NE(playLabel, quitLabel);
    EXPECT_EQ(play->childCount(), 1);
    ASSERT_EQ(quit->childCount(), 2);  // the prefab's child, then the instance's own
    EXPECT_EQ(quit->child(1)->name(), "Badge");
    EXPECT_EQ(play->transform().localPosition(), Vec3(0, -3, 0));
    // Neither Quit nor the prefab gives a position, so it stays at the origin.
    EXPECT_EQ(quit->transform().localPosition(), Vec3(0, 0, 0));

    EXPECT_EQ(playLabel->getComponent<CtLabel>()->text, "Play");
    EXPECT_EQ(quitLabel->getComponent<CtLabel>()->text, "Default");

    CtPanel* pp = play->getComponent<CtPanel>();
    CtPanel* qp = quit->getComponent<CtPanel>();
    EXPECT_EQ(pp->count, 7);
    // Still the prefab's value: Play's 7 went to its own copy.
    EXPECT_EQ(qp->count, 1);
    // Ids inside a prefab name that instance's own objects.
    EXPECT_EQ(pp->target.get(), playLabel);
    EXPECT_EQ(pp->text.get(), playLabel->getComponent<CtLabel>());
    EXPECT_EQ(qp->text.get(), quitLabel->getComponent<CtLabel>());
    // An override's null wins over the reference the prefab sets.
    EXPECT_FALSE(qp->target);
    EXPECT_FALSE(qp->enabled());

    // The scene reaches into an instance by "id/child path".
    CtPanel* menu = panelOf("Menu");
    EXPECT_EQ(menu->target.get(), playLabel);
    EXPECT_EQ(menu->text.get(), quitLabel->getComponent<CtLabel>());
    EXPECT_EQ(errorCount(), 0u);
}

TEST_F(SceneFiles, PrefabsInstantiateAtRunTime) {
    content.write("Prefabs/Button.json", R"({ "id": "root", "name": "Button",
      "components": [ { "type": "CtPanel", "count": 1, "target": "label" } ],
      "children": [ { "id": "label", "name": "Label",
                      "components": [ { "type": "CtLabel", "text": "Default" } ] } ] })");
    // A prefab made of another prefab, overriding a component inside it.
    content.write("Prefabs/Dialog.json", R"({ "name": "Dialog", "children": [
      { "prefab": "Prefabs/Button", "id": "ok", "name": "Ok",
        "overrides": { "Label/CtLabel": { "text": "OK" } } } ],
      "components": [ { "type": "CtPanel", "target": "ok/Label" } ] })");
    // Gives the objects made below a scene to live in without loading any scene file.
    world.emptyScene();
    GameObject& parent = GameObject::create("Parent");

    GameObject* a = Prefab::instantiate("Prefabs/Button", &parent);
    // The same prefab again under the same parent must give a second, separate tree with its own
    // label.
    GameObject* b = Prefab::instantiate("Prefabs/Button", &parent);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->parent(), &parent);
    EXPECT_EQ(parent.childCount(), 2);
    CtPanel* pa = a->getComponent<CtPanel>();
    EXPECT_EQ(pa->target.get(), a->findChild("Label"));
    EXPECT_EQ(b->getComponent<CtPanel>()->target.get(), b->findChild("Label"));
    // No step is taken after instantiate, so awake and onEnable must both have run, with the
    // fields and references set, by the time it returns.
    EXPECT_EQ(pa->countAtAwake, 1);
    EXPECT_TRUE(pa->targetAtAwake);
    EXPECT_EQ(pa->enables, 1);

    GameObject* dialog = Prefab::instantiate("Prefabs/Dialog");
    ASSERT_NE(dialog, nullptr);
    // Goes two levels down: Ok is the nested Button instance, and Label comes from that Button's
    // own file.
    GameObject* okLabel = dialog->findChild("Ok/Label");
    ASSERT_NE(okLabel, nullptr);
    EXPECT_EQ(okLabel->getComponent<CtLabel>()->text, "OK");
    EXPECT_EQ(dialog->getComponent<CtPanel>()->target.get(), okLabel);
    // The nested override changed only the dialog's button.
    EXPECT_EQ(a->findChild("Label")->getComponent<CtLabel>()->text, "Default");

    // At run time a missing prefab gives null and a warning, and the error count below stays 0. A
    // scene file that names a missing prefab fails with an error instead, as the bad cases show.
    EXPECT_EQ(Prefab::instantiate("Prefabs/Missing"), nullptr);
    EXPECT_TRUE(log::contains(LogLevel::Warning, "Prefabs/Missing"));
    EXPECT_EQ(errorCount(), 0u);
}

// One bad scene file: a label for the test's output, the file's text and the messages it must
// cause.
struct BadCase {
    const char* label;
    std::string scene;
    std::vector<std::string> expected;  // each must appear in the error log
};

/// A scene whose one root has `levels` generations of children below it.
std::string deepChildren(int levels) {
    // With levels = 1 this gives Root holding one Kid whose own children list is empty. Each pass
    // of the first loop opens an object and a list, and the second loop closes both, so the text
    // stays valid JSON at any depth.
    std::string text = R"({ "objects": [ { "name": "Root", "children": [ )";
    for (int i = 0; i < levels; ++i) text += R"({ "name": "Kid", "children": [ )";
    for (int i = 0; i < levels; ++i) text += "] } ";
    return text + "] } ] }";
}

TEST_F(SceneFiles, ErrorsNameFileObjectAndFieldAndKeepTheLoadedScene) {
    content.write("Prefabs/Icon.json",
                  R"({ "name": "Icon", "components": [ { "type": "CtLabel" } ] })");
    // Loop names itself in another spelling than the scene uses ("Prefabs/./Loop.json" against
    // "Prefabs/Loop"), so comparing the paths as written would not notice the circle.
    content.write("Prefabs/Loop.json",
                  R"({ "name": "Loop", "children": [ { "prefab": "Prefabs/./Loop.json" } ] })");
    content.write("scenes/Good.json", R"({ "objects": [ { "name": "Keeper" } ] })");
    // Each message starts with the file, then the object's path from its root, then its id if it
    // has one: 'Title' (id t), but only 'Title/Kid' for a child with no id.
    const std::string file = "content/scenes/Bad.json: ";
    const BadCase cases[] = {
        {"unknown type",
         R"({ "objects": [ { "id": "t", "name": "Title", "components": [ { "type": "CtNoSuch" } ] } ] })",
         {file + "object 'Title' (id t): unknown component type 'CtNoSuch'"}},
        {"unknown field",
         R"({ "objects": [ { "id": "t", "name": "Title", "components": [ { "type": "CtLabel", "txt": "x" } ] } ] })",
         {file + "object 'Title' (id t): component 'CtLabel': unknown field 'txt'", "text"}},
        {"unknown object key",
         R"({ "objects": [ { "id": "t", "name": "Title", "positon": [1, 2] } ] })",
         {file + "object 'Title' (id t): unknown key 'positon'"}},
        {"wrong value kind, all errors reported",
         R"({ "objects": [ { "id": "t", "name": "Title", "children": [ { "name": "Kid",
              "components": [ { "type": "CtPanel", "count": "three", "size": 4 } ] } ] } ] })",
         {file + "object 'Title/Kid': component 'CtPanel': field 'count': expected an integer",
          file + "object 'Title/Kid': component 'CtPanel': field 'size': expected an array"}},
        {"wrong transform value",
         R"({ "objects": [ { "id": "t", "name": "Title", "position": "up" } ] })",
         {file + "object 'Title' (id t): \"position\": expected an array of 3 numbers"}},
        {"bad JSON",
         "{ \"objects\": [\n  { \"name\": \"Title\"\n    \"id\": \"t\" }\n] }",
         {file + "object 'Title': not valid JSON: line 3, column"}},
        {"number too large for a double",
         R"({ "objects": [ { "name": "Cam", "components": [ { "type": "CtPanel", "speed": 1e999 } ] } ] })",
         {file + "object 'Cam': component 'CtPanel': field 'speed': number overflow parsing "
                 "'1e999' (line 1, column"}},
        {"number too large inside a value",
         "{ \"objects\": [ { \"name\": \"Box\",\n \"position\": [0, -2e400, 0] } ] }",
         {file +
          "object 'Box': field 'position': number overflow parsing '-2e400' (line 2, column"}},
        {"children nested far too deep",
         deepChildren(10000),
         {file + "object 'Root': nested deeper than 256 levels"}},
        {"dangling reference",
         R"({ "objects": [ { "id": "t", "name": "Title", "components": [ { "type": "CtPanel", "target": "nobody" } ] } ] })",
         {file + "object 'Title' (id t): component 'CtPanel': field 'target': no object with id "
                 "'nobody'"}},
        {"reference to the wrong kind of component",
         R"({ "objects": [ { "id": "t", "name": "Title", "components": [ { "type": "CtPanel", "text": "t" } ] } ] })",
         {file + "object 'Title' (id t): component 'CtPanel': field 'text':"}},
        {"duplicate id",
         R"({ "objects": [ { "id": "t", "name": "Title" }, { "id": "t", "name": "Other" } ] })",
         {file +
          "object 'Other' (id t): duplicate id 't' (already used by object 'Title' (id t))"}},
        {"plain component disabled",
         R"({ "objects": [ { "id": "t", "name": "Title", "components": [ { "type": "CtLabel", "enabled": false } ] } ] })",
         {file + "object 'Title' (id t): component 'CtLabel': 'CtLabel' is not a behaviour"}},
        {"missing prefab",
         R"({ "objects": [ { "id": "p", "prefab": "Prefabs/Nowhere" } ] })",
         {file + "object 'GameObject' (id p): prefab 'Prefabs/Nowhere' not found"}},
        {"override of a missing child",
         R"({ "objects": [ { "id": "p", "prefab": "Prefabs/Icon", "overrides": { "Nope/CtLabel": { "text": "x" } } } ] })",
         {file +
          "object 'Icon' (id p): override 'Nope/CtLabel': the instance has no child 'Nope'"}},
        {"override of an unknown field",
         R"({ "objects": [ { "id": "p", "prefab": "Prefabs/Icon", "overrides": { "CtLabel": { "txt": "x" } } } ] })",
         {file + "object 'Icon' (id p): override 'CtLabel': unknown field 'txt'"}},
        {"prefab that contains itself",
         R"({ "objects": [ { "id": "p", "prefab": "Prefabs/Loop" } ] })",
         {"'Prefabs/./Loop.json' refers to itself",
          file + "object 'GameObject' (id p): prefab 'Prefabs/Loop' has errors"}},
    };
    // Loaded first so that every failure below has a live scene it must leave alone.
    ASSERT_TRUE(world.scenes().loadScene("Good"));
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Bad.json is rewritten under the same name for each case and prefabs are shared between
        // cases, so anything remembered from an earlier case is dropped before loading.
        Resources::clearCache();
        // Makes sure a message found below was caused by this case.
        log::clearCaptured();
        content.write("scenes/Bad.json", c.scene);
        EXPECT_FALSE(world.scenes().loadScene("Bad"));
        for (auto& text : c.expected) EXPECT_TRUE(log::contains(LogLevel::Error, text)) << text;
        // An assert, since once Good is gone the remaining cases could no longer show that it
        // survives them.
        ASSERT_TRUE(world.scenes().isLoaded("Good"));
        EXPECT_NE(GameObject::find("Keeper"), nullptr);
        EXPECT_FALSE(world.scenes().isLoaded("Bad"));
    }

    // The end-of-frame load of a bad file leaves the scene too.
    auto op = world.scenes().loadSceneAsync("Bad");
    // Bad.json still holds the last case, the prefab that contains itself. The request is accepted
    // all the same, and the failure shows in op->failed only after the step has tried the load.
    ASSERT_NE(op, nullptr);
    world.step();
    EXPECT_TRUE(op->failed);
    EXPECT_TRUE(world.scenes().isLoaded("Good"));
    EXPECT_NE(GameObject::find("Keeper"), nullptr);
}

TEST_F(SceneFiles, DeepButBoundedTreesStillLoad) {
    // 100 generations: five times deeper than any shipped scene, inside the nesting limit.
    content.write("scenes/Deep.json", deepChildren(100));
    // Counted in JSON brackets, the file is 4 + 2 * 100 = 204 deep, so it stays under 256 whether
    // the limit counts brackets or objects.
    ASSERT_TRUE(world.scenes().loadScene("Deep"));
    std::string path = "Root";
    // Builds the full path to the last Kid, so the lookup below fails if any generation was
    // dropped.
    for (int i = 0; i < 100; ++i) path += "/Kid";
    EXPECT_NE(GameObject::findIncludingInactive(path), nullptr);
}

TEST_F(SceneFiles, SceneNamesAreFileNamesNotPaths) {
    // This file is beside the scenes folder but still inside the content root, so a check that
    // paths stay within the root would let "../secret" through. Scene names need a check of their
    // own.
    content.write("secret.json", R"({ "objects": [ { "name": "Secret" } ] })");
    // A scene with no objects still counts as a scene.
    content.write("scenes/Home.json", R"({ "objects": [] })");
    JsonSceneSource source;
    EXPECT_TRUE(source.hasScene("Home"));
    EXPECT_FALSE(source.hasScene("../secret"));
    EXPECT_FALSE(source.hasScene("Missing"));
    // The same name is tried through the scene manager, and the lookup after it makes sure that
    // nothing from the file was created.
    EXPECT_FALSE(world.scenes().loadScene("../secret"));
    EXPECT_EQ(GameObject::findIncludingInactive("Secret"), nullptr);
}

}  // namespace
}  // namespace glim
