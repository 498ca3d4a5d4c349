// Scene loads and unloads: at once, at the end of the frame, additive, survivors, unknown names.
#include <gtest/gtest.h>

#include "engine/core/routine.h"
#include "engine/core/routine_scheduler.h"
#include "support/test_world.h"

namespace glim {
namespace {

std::vector<std::string> events;

struct Marker : Behaviour {
    explicit Marker(std::string l = "m") : label(std::move(l)) {}
    std::string label;
    int updates = 0;
    void awake() override { events.push_back(label + ".awake"); }
    void start() override { events.push_back(label + ".start"); }
    void update() override { ++updates; }
    void onDestroy() override { events.push_back(label + ".destroy"); }
};

// Cross-scene state kept in a class's static fields.
struct Progress {
    static int visits;
};
int Progress::visits = 0;

struct Visitor : Behaviour {
    void start() override { ++Progress::visits; }
};

// Fades for a few frames, then asks for the next scene, the way screen controllers do.
struct SceneChanger : Behaviour {
    std::string next;
    std::shared_ptr<AsyncOperation> op;
    bool* freed = nullptr;
    struct Guard {
        bool* f;
        ~Guard() { *f = true; }
    };
    Routine Fade() {
        Guard g{freed};
        for (int i = 0; i < 3; ++i) co_await waitSeconds(0.01f);
        op = Runtime::current().scenes().loadSceneAsync(next);
        while (true) co_await waitNextFrame();  // ends with the scene
    }
};

struct Worlds {
    test::TestWorld w;
    Worlds() {
        events.clear();
        for (std::string name : {"Home", "Spa", "Overlay"}) {
            w.addScene(name, [name](Scene&) {
                auto& g = GameObject::create(name + "Root");
                g.addComponent<Marker>(name);
                GameObject::create("Child", &g);
                g.addComponent<Visitor>();
            });
        }
        w.scenes().loadScene("Home");
        w.step();
        events.clear();
    }
    SceneManager& scenes() { return w.scenes(); }
};

TEST(SceneManager, LoadReplacesAtOnce) {
    Worlds s;
    Ref<GameObject> home(GameObject::find("HomeRoot"));
    EXPECT_TRUE(s.scenes().loadScene("Spa"));
    EXPECT_EQ(GameObject::find("HomeRoot"), nullptr);
    EXPECT_NE(GameObject::find("SpaRoot"), nullptr);
    EXPECT_EQ(GameObject::find("SpaRoot/Child")->parent(), GameObject::find("SpaRoot"));
    EXPECT_EQ(s.scenes().activeScene()->name(), "Spa");
    EXPECT_EQ(s.scenes().sceneCount(), 1);
    EXPECT_FALSE(s.scenes().isLoaded("Home"));
    EXPECT_EQ(events, (std::vector<std::string>{"Spa.awake"}));
    s.w.step();
    EXPECT_FALSE(home);
    EXPECT_EQ(events, (std::vector<std::string>{"Spa.awake", "Spa.start", "Home.destroy"}));
}

TEST(SceneManager, AsyncLoadAppliesAtTheEndOfTheFrame) {
    Worlds s;
    bool freed = false;
    auto& changer = GameObject::find("HomeRoot")->addComponent<SceneChanger>();
    changer.next = "Spa";
    changer.freed = &freed;
    changer.startRoutine(changer.Fade());
    s.w.step(2);
    EXPECT_EQ(changer.op, nullptr);
    s.w.step();  // the routine asks for the load during this frame; it applies at its end
    EXPECT_FALSE(GameObject::find("HomeRoot"));
    auto op = s.scenes().loadSceneAsync("Overlay");  // a second request in the next frame
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->isDone);
    EXPECT_NE(GameObject::find("SpaRoot"), nullptr);
    EXPECT_TRUE(freed);  // the routine went with its scene
    EXPECT_EQ(events, (std::vector<std::string>{"Home.destroy", "Spa.awake"}));
    s.w.step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(op->failed);
    EXPECT_FLOAT_EQ(op->progress, 1);
    EXPECT_EQ(GameObject::find("SpaRoot"), nullptr);
    EXPECT_NE(GameObject::find("OverlayRoot"), nullptr);
    EXPECT_EQ(s.scenes().activeScene()->name(), "Overlay");
    EXPECT_EQ(s.w.runtime().routines().runningCount(), 0u);
}

TEST(SceneManager, AdditiveLoadAndAsyncUnloadByName) {
    Worlds s;
    EXPECT_TRUE(s.scenes().loadSceneAdditive("Overlay"));
    EXPECT_EQ(s.scenes().sceneCount(), 2);
    EXPECT_EQ(s.scenes().activeScene()->name(), "Home");
    EXPECT_NE(GameObject::find("HomeRoot"), nullptr);
    EXPECT_NE(GameObject::find("OverlayRoot"), nullptr);
    EXPECT_EQ(GameObject::find("OverlayRoot")->scene(), s.scenes().sceneByName("Overlay"));
    EXPECT_EQ(GameObject::create("New").scene(), s.scenes().sceneByName("Home"));
    s.w.step();

    auto op = s.scenes().unloadSceneAsync("Overlay");
    ASSERT_NE(op, nullptr);
    EXPECT_NE(GameObject::find("OverlayRoot"), nullptr);  // until the end of the frame
    s.w.step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(op->failed);
    EXPECT_EQ(GameObject::find("OverlayRoot"), nullptr);
    EXPECT_NE(GameObject::find("HomeRoot"), nullptr);
    EXPECT_FALSE(s.scenes().isLoaded("Overlay"));
    EXPECT_EQ(s.scenes().sceneCount(), 1);
    EXPECT_EQ(events.back(), "Overlay.destroy");

    // Unloading the active scene makes another one active.
    s.scenes().loadSceneAdditive("Overlay");
    s.scenes().unloadSceneAsync("Home");
    s.w.step();
    EXPECT_EQ(s.scenes().activeScene()->name(), "Overlay");
    EXPECT_EQ(GameObject::create("Later").scene()->name(), "Overlay");
}

TEST(SceneManager, SurvivorsAndStaticStateOutliveLoads) {
    Worlds s;
    Progress::visits = 0;
    auto& keeper = GameObject::create("Music");
    auto& m = keeper.addComponent<Marker>("music");
    GameObject::create("Track", &keeper);
    dontDestroyOnLoad(&keeper);
    dontDestroyOnLoad(GameObject::find("HomeRoot/Child"));  // not a root: refused
    EXPECT_TRUE(s.w.logged("dontDestroyOnLoad: 'Child' is not a root object"));
    Ref<GameObject> kept(keeper);
    s.w.step();
    int updates = m.updates;

    s.scenes().loadScene("Spa");
    s.w.step();
    s.scenes().loadSceneAsync("Home");
    s.w.step(2);
    EXPECT_TRUE(kept);
    EXPECT_EQ(GameObject::find("Music/Track")->parent(), &keeper);
    EXPECT_EQ(m.updates, updates + 3);
    EXPECT_EQ(std::count(events.begin(), events.end(), "music.destroy"), 0);
    EXPECT_EQ(Progress::visits, 2);  // Spa's and Home's visitor, counted across the loads
    EXPECT_EQ(s.scenes().sceneCount(), 1);
    // Finding still sees the survivor next to the loaded scene.
    EXPECT_EQ(GameObject::find("Music"), &keeper);
}

TEST(SceneManager, UnknownSceneChangesNothing) {
    Worlds s;
    Scene* before = s.scenes().activeScene();
    EXPECT_FALSE(s.scenes().loadScene("Nowhere"));
    EXPECT_TRUE(s.w.logged("cannot load scene 'Nowhere': there is no such scene"));
    EXPECT_FALSE(s.scenes().loadSceneAdditive("Nowhere"));
    auto op = s.scenes().loadSceneAsync("Nowhere");
    auto unload = s.scenes().unloadSceneAsync("Nowhere");
    EXPECT_TRUE(s.w.logged("cannot unload scene 'Nowhere': it is not loaded"));
    // A failed request still hands back an operation, finished and marked failed, so that a
    // caller waiting on it does not wait for ever.
    ASSERT_NE(op, nullptr);
    ASSERT_NE(unload, nullptr);
    EXPECT_TRUE(op->isDone && op->failed);
    EXPECT_TRUE(unload->isDone && unload->failed);
    s.w.step();
    EXPECT_EQ(s.scenes().activeScene(), before);
    EXPECT_EQ(s.scenes().sceneCount(), 1);
    EXPECT_NE(GameObject::find("HomeRoot"), nullptr);
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace glim
