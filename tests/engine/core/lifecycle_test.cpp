// The behaviour lifecycle and the frame order, seen through behaviours that record their calls.
#include <gtest/gtest.h>

#include "engine/meta/type_registry.h"
#include "engine/routine/routine_scheduler.h"
#include "support/test_world.h"

namespace glim {
namespace {

std::vector<std::string> journal;

struct Recorder : Behaviour {
    explicit Recorder(std::string l = "r") : label(std::move(l)) {}
    std::string label;
    void awake() override { journal.push_back(label + ".awake"); }
    void onEnable() override { journal.push_back(label + ".enable"); }
    void start() override { journal.push_back(label + ".start"); }
    void update() override { journal.push_back(label + ".update"); }
    void lateUpdate() override { journal.push_back(label + ".late"); }
    void onDisable() override { journal.push_back(label + ".disable"); }
    void onDestroy() override { journal.push_back(label + ".destroy"); }
};

TEST(Lifecycle, OrderFromCreationToDestruction) {
    test::TestWorld w;
    w.emptyScene();
    journal.clear();
    auto& g = GameObject::create("A");
    auto& r = g.addComponent<Recorder>();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.awake", "r.enable"}));
    w.step();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.awake", "r.enable", "r.start", "r.update",
                                                 "r.late"}));
    journal.clear();
    r.setEnabled(false);
    w.step();
    r.setEnabled(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.disable", "r.enable"}));
    journal.clear();
    Ref<Recorder> ref(&r);
    destroy(&g);
    EXPECT_TRUE(ref);  // gone only at the end of the frame
    EXPECT_EQ(GameObject::find("A"), nullptr);
    w.step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.disable", "r.destroy"}));
}

struct Spawner : Behaviour {
    bool spawned = false;
    void update() override {
        journal.push_back("spawner.update");
        if (spawned) return;
        spawned = true;
        auto& child = GameObject::create("Child");
        child.addComponent<Recorder>("child");
    }
};

TEST(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
    test::TestWorld w;
    w.emptyScene();
    GameObject::create("S").addComponent<Spawner>();
    journal.clear();
    w.step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"spawner.update", "child.awake", "child.enable"}));
    journal.clear();
    w.step();
    EXPECT_EQ(journal, (std::vector<std::string>{"child.start", "spawner.update",
                                                 "child.update", "child.late"}));
}

TEST(Lifecycle, InactiveObjectAwakesOnFirstActivation) {
    test::TestWorld w;
    w.emptyScene();
    auto& parent = GameObject::create("P");
    auto& child = GameObject::create("C", &parent);
    parent.setActive(false);
    journal.clear();
    child.addComponent<Recorder>();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.awake", "r.enable"}));
    journal.clear();
    parent.setActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.disable"}));
    EXPECT_EQ(GameObject::find("C"), nullptr);
    EXPECT_EQ(GameObject::findIncludingInactive("C"), &child);
}

}  // namespace
}  // namespace glim
