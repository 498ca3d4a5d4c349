// The behaviour lifecycle and the frame order, seen through behaviours that record their calls.
#include <gtest/gtest.h>

#include "engine/core/routine.h"
#include "engine/core/routine_scheduler.h"
#include "engine/meta/type_registry.h"
#include "support/test_world.h"

namespace glim {
namespace {

// Steps a small world frame by frame and compares the callbacks that behaviours report with an
// expected list. The behaviours append lines to this one shared vector, which outlives each test's
// world, so a test clears it before the stretch it measures. A typical check acts on an object,
// steps the world and compares the journal, because part of the effect comes at once and part only
// during the frame. Destruction shows both halves: destroy() marks its target at the call, while
// the callbacks and the freeing wait for the end of the step.
std::vector<std::string> journal;

// The label goes in front of every entry, so several recorders in one world can be told apart.
// Tests with a single recorder use the default and look for "r.awake" and the like.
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

// Walks one behaviour through its whole life. Awake and enable have already run when addComponent
// returns; start waits for the first step, where it comes directly before update.
TEST(Lifecycle, OrderFromCreationToDestruction) {
    test::TestWorld w;
    w.emptyScene();
    journal.clear();
    auto& g = GameObject::create("A");
    auto& r = g.addComponent<Recorder>();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.awake", "r.enable"}));
    w.step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"r.awake", "r.enable", "r.start", "r.update", "r.late"}));
    journal.clear();
    r.setEnabled(false);
    // This frame must add nothing, since a disabled behaviour gets no update. Enabling it again
    // then reports only "r.enable": awake is not repeated.
    w.step();
    r.setEnabled(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.disable", "r.enable"}));
    journal.clear();
    Ref<Recorder> ref(&r);
    destroy(&g);
    EXPECT_TRUE(ref);  // gone only at the end of the frame
    // Lookup by name stops finding the object as soon as it is marked, even though the handle
    // above still reads it.
    EXPECT_EQ(GameObject::find("A"), nullptr);
    w.step();
    EXPECT_FALSE(ref);
    // The step after destroy() brings no "r.update", although the behaviour was enabled when it
    // was marked.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.disable", "r.destroy"}));
}

struct Spawner : Behaviour {
    // Limits the spawning to one child; without it every frame would add another one and the
    // second frame's list would not match.
    bool spawned = false;
    void update() override {
        journal.push_back("spawner.update");
        if (spawned) return;
        spawned = true;
        auto& child = GameObject::create("Child");
        child.addComponent<Recorder>("child");
    }
};

// The new child gets awake and enable inside the spawner's update, but no start, update or
// lateUpdate in that frame. In the next frame "child.start" comes before "spawner.update", because
// pending starts run ahead of the frame's updates.
TEST(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
    test::TestWorld w;
    w.emptyScene();
    GameObject::create("S").addComponent<Spawner>();
    journal.clear();
    w.step();
    EXPECT_EQ(journal, (std::vector<std::string>{"spawner.update", "child.awake", "child.enable"}));
    journal.clear();
    w.step();
    EXPECT_EQ(journal, (std::vector<std::string>{"child.start", "spawner.update", "child.update",
                                                 "child.late"}));
}

TEST(Lifecycle, InactiveObjectAwakesOnFirstActivation) {
    test::TestWorld w;
    w.emptyScene();
    auto& parent = GameObject::create("P");
    auto& child = GameObject::create("C", &parent);
    // Only the parent is switched off. The child's own flag is untouched, yet it counts as
    // inactive through its parent, and that alone holds back the recorder's awake.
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
    // find() passes over inactive objects, so hiding the parent also hides the child from it; only
    // findIncludingInactive() still reaches it.
    EXPECT_EQ(GameObject::find("C"), nullptr);
    EXPECT_EQ(GameObject::findIncludingInactive("C"), &child);
}

// Creates an inactive object in update and switches it on in lateUpdate of the same frame.
struct LateActivator : Behaviour {
    // Empty until the first update, which makes it the marker that the object has already been
    // created.
    Ref<GameObject> made;
    void update() override {
        if (made) return;
        auto& g = GameObject::create("Late");
        // Must come before addComponent: on an active object the recorder would awake right here,
        // and its entries would land ahead of "made".
        g.setActive(false);
        g.addComponent<Recorder>("late");
        made = g;
        journal.push_back("made");
    }
    void lateUpdate() override {
        // The activeSelf() check limits this to one activation; in later frames the object is
        // already on and nothing happens.
        if (made && !made->activeSelf()) made->setActive(true);
    }
};

TEST(Lifecycle, ObjectActivatedLaterInTheFrameStartsNextFrame) {
    test::TestWorld w;
    w.emptyScene();
    GameObject::create("L").addComponent<LateActivator>();
    journal.clear();
    w.step();
    // The recorder is switched on during the lateUpdate phase, yet "late.late" is absent: a
    // behaviour that has not started takes no part in the rest of that frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"made", "late.awake", "late.enable"}));
    journal.clear();
    w.step();
    EXPECT_EQ(journal, (std::vector<std::string>{"late.start", "late.update", "late.late"}));
}

// Switches its own object or behaviour (or a sibling behaviour) from inside a callback.
struct Switcher : Behaviour {
    enum What { HideObjectOnEnable, ShowObjectOnDisable, DisableSelfOnEnable, DisableNextOnEnable };
    explicit Switcher(What w) : what(w) {}
    What what;
    // Set by the test after both behaviours exist, so it is null during any onEnable that runs
    // inside addComponent. That is why onEnable checks it.
    Behaviour* next = nullptr;
    void onEnable() override {
        journal.push_back("switch.enable");
        if (what == HideObjectOnEnable) gameObject().setActive(false);
        if (what == DisableSelfOnEnable) setEnabled(false);
        if (what == DisableNextOnEnable && next) next->setEnabled(false);
    }
    void onDisable() override {
        journal.push_back("switch.disable");
        if (what == ShowObjectOnDisable) gameObject().setActive(true);
    }
    void update() override { journal.push_back("switch.update"); }
};

// Toggles a parent whose first behaviour interferes with the toggle while it is still being
// carried out, then runs one frame. The activation has to notice the change and must not go on
// with outdated state.
TEST(Lifecycle, SwitchingInsideCallbacksLeavesAConsistentState) {
    struct Case {
        Switcher::What what;
        bool startActive;  // the parent's state before it is toggled
        bool parentActiveAfter;
        std::vector<std::string> calls;  // journal after the toggle and one frame
    };
    // Hiding the object in onEnable cuts the activation short, so "other" and "child" never awake.
    // Showing it in onDisable means those two are never told of a disable, and the switcher,
    // having been enabled again, now updates last. Disabling only itself leaves the others to
    // awake and start normally. Disabling the next behaviour still lets that one awake, but it
    // gets neither enable nor start.
    const Case cases[] = {
        {Switcher::HideObjectOnEnable, false, false, {"switch.enable", "switch.disable"}},
        {Switcher::ShowObjectOnDisable,
         true,
         true,
         {"switch.disable", "switch.enable", "other.update", "child.update", "switch.update",
          "other.late", "child.late"}},
        {Switcher::DisableSelfOnEnable,
         false,
         true,
         {"switch.enable", "switch.disable", "other.awake", "other.enable", "child.awake",
          "child.enable", "other.start", "child.start", "other.update", "child.update",
          "other.late", "child.late"}},
        {Switcher::DisableNextOnEnable,
         false,
         true,
         {"switch.enable", "other.awake", "child.awake", "child.enable", "child.start",
          "switch.update", "child.update", "child.late"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.what));
        test::TestWorld w;
        w.emptyScene();
        auto& parent = GameObject::create("P");
        auto& child = GameObject::create("C", &parent);
        // Done before any behaviour is added, so that in these cases the switcher's first onEnable
        // happens in the measured toggle and not during the setup.
        if (!c.startActive) parent.setActive(false);
        auto& sw = parent.addComponent<Switcher>(c.what);
        auto& other = parent.addComponent<Recorder>("other");
        sw.next = &other;
        child.addComponent<Recorder>("child");
        // Lets the case that starts active get its start calls over with, so they do not show up
        // in the measured journal.
        w.step();
        journal.clear();

        parent.setActive(!c.startActive);
        w.step();
        EXPECT_EQ(journal, c.calls);
        EXPECT_EQ(parent.activeInHierarchy(), c.parentActiveAfter);
        EXPECT_EQ(child.activeInHierarchy(), c.parentActiveAfter);
        if (c.what == Switcher::DisableNextOnEnable) {
            // The behaviour's own switch must be off, which is more than being inactive through
            // its object: the parent is active here.
            EXPECT_FALSE(other.enabled());
            EXPECT_FALSE(other.isActiveAndEnabled());
        }
    }
}

// Reports only its end, so that frames in between leave no trace.
struct Watcher : Behaviour {
    explicit Watcher(std::string l) : label(std::move(l)) {}
    std::string label;
    // Has no update or start entry on purpose: the measured step in the destroy test also updates
    // the watched object when that one survives, and the expected lists contain no line for it.
    void onDisable() override { journal.push_back(label + ".disable"); }
    void onDestroy() override { journal.push_back(label + ".destroy"); }
};

// Destroys things from its own onDestroy, or adds to the object that is going.
struct Wrecker : Behaviour {
    enum What { DestroyOther, DestroySelfAgain, AddChild, AddComponent };
    explicit Wrecker(What w) : what(w) {}
    What what;
    // A weak handle, so holding it does not keep the other object alive.
    Ref<GameObject> other;
    void onDestroy() override {
        journal.push_back("wrecker.destroy");
        if (what == DestroyOther) destroy(other.get());
        // The object is already being destroyed at this point; the second request must not bring a
        // second "wrecker.destroy".
        if (what == DestroySelfAgain) destroy(&gameObject());
        if (what == AddChild)
            GameObject::create("Late", &gameObject()).addComponent<Recorder>("late");
        if (what == AddComponent) gameObject().addComponent<Recorder>("late");
    }
};

// Each case changes the set of dying objects while that set is being worked through. A single step
// must finish everything, including what was marked or created from inside onDestroy.
TEST(Lifecycle, DestroyFromInsideOnDestroy) {
    struct Case {
        Wrecker::What what;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {Wrecker::DestroyOther, {"wrecker.destroy", "other.disable", "other.destroy"}},
        {Wrecker::DestroySelfAgain, {"wrecker.destroy"}},
        // Whatever onDestroy adds to the dying object goes with it, with its callbacks.
        {Wrecker::AddChild,
         {"wrecker.destroy", "late.awake", "late.enable", "late.disable", "late.destroy"}},
        {Wrecker::AddComponent,
         {"wrecker.destroy", "late.awake", "late.enable", "late.disable", "late.destroy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.what));
        test::TestWorld w;
        w.emptyScene();
        auto& g = GameObject::create("W");
        // Fills the weak handle for every case, though only DestroyOther uses it. In the remaining
        // cases "Other" must survive without an entry.
        g.addComponent<Wrecker>(c.what).other = GameObject::create("Other");
        GameObject::find("Other")->addComponent<Watcher>("other");
        Ref<GameObject> wref(g);
        // Taken while both objects are alive, as the base for the count after the destruction.
        std::size_t before = Object::liveCount();
        w.step();
        journal.clear();
        destroy(&g);
        w.step();
        EXPECT_EQ(journal, c.calls);
        EXPECT_FALSE(wref);
        EXPECT_EQ(GameObject::findIncludingInactive("Late"), nullptr);
        // Nothing left behind, and the next frames touch nothing freed.
        std::size_t gone =
            c.what == Wrecker::DestroyOther ? 6 : 3;  // objects, transforms, behaviours
        // An object here counts three times: itself, its transform and one behaviour. DestroyOther
        // loses two objects, 2 * 3 = 6, the rest lose one, 3. Whatever was added as "late" is
        // created and freed in between, so it must not change the result.
        EXPECT_EQ(Object::liveCount(), before - gone);
        journal.clear();
        w.step(2);
        EXPECT_TRUE(journal.empty());
    }
}

struct Killer : Behaviour {
    // A raw pointer, set by the test just before the frame in which it is used.
    Component* target = nullptr;
    void update() override {
        journal.push_back("killer.update");
        if (target) destroy(target);
        // Cleared so that destroy() is asked for once only and the pointer is not used again after
        // its target has been freed at the end of the frame.
        target = nullptr;
    }
};

TEST(Lifecycle, DestroyedComponentGoesAtEndOfFrameAndTheObjectStays) {
    test::TestWorld w;
    w.emptyScene();
    auto& g = GameObject::create("G");
    // Added before the doomed recorder, so its update runs first and the mark is in place when the
    // doomed one's turn comes.
    auto& killer = g.addComponent<Killer>();
    auto& doomed = g.addComponent<Recorder>("doomed");
    auto& kept = g.addComponent<Recorder>("kept");
    w.step();
    journal.clear();
    Ref<Recorder> doomedRef(doomed);
    killer.target = &doomed;
    w.step();
    // Marked in the frame's update: no further updates for it, callbacks at the end.
    EXPECT_EQ(journal, (std::vector<std::string>{"killer.update", "kept.update", "kept.late",
                                                 "doomed.disable", "doomed.destroy"}));
    EXPECT_FALSE(doomedRef);
    // The doomed recorder was added earlier than the kept one, so getting the kept one shows that
    // the first is really out of the list.
    EXPECT_EQ(g.getComponent<Recorder>(), &kept);
    // The transform, the killer and the kept recorder.
    EXPECT_EQ(g.components().size(), 3u);
    EXPECT_TRUE(GameObject::find("G"));

    // An object cannot be without its transform, so the request is logged and refused, and the
    // count stays at three.
    destroy(&g.transform());
    w.step();
    EXPECT_TRUE(w.logged("a Transform cannot be destroyed"));
    EXPECT_EQ(g.components().size(), 3u);
}

// The mark spreads to all descendants at the call, while the callbacks come at the end of the
// frame from the deepest object upwards. A child's onDisable and onDestroy thus run before those
// of its parent.
TEST(Lifecycle, DestroyingAParentTakesItsChildrenFirst) {
    test::TestWorld w;
    w.emptyScene();
    auto& root = GameObject::create("Root");
    auto& a = GameObject::create("A", &root);
    auto& b = GameObject::create("B", &a);
    auto& sibling = GameObject::create("Sibling");
    root.addComponent<Recorder>("root");
    a.addComponent<Recorder>("a");
    b.addComponent<Recorder>("b");
    sibling.addComponent<Recorder>("sibling");
    w.step();
    Ref<GameObject> aRef(a), bRef(b);
    Ref<Recorder> bRec(b.getComponent<Recorder>());
    journal.clear();

    destroy(&root);
    EXPECT_TRUE(a.isDestroying());
    EXPECT_TRUE(b.isDestroying());
    EXPECT_EQ(GameObject::find("B"), nullptr);
    EXPECT_EQ(GameObject::find("Root/A/B"), nullptr);
    w.step();
    // The sibling's frame runs to its end first, and the marked objects take no part in the
    // updates.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"sibling.update", "sibling.late", "b.disable", "b.destroy",
                                        "a.disable", "a.destroy", "root.disable", "root.destroy"}));
    EXPECT_FALSE(aRef);
    EXPECT_FALSE(bRef);
    EXPECT_FALSE(bRec);
    // Only "Sibling" is left at the root.
    EXPECT_EQ(w.scenes().activeScene()->rootCount(), 1u);
}

// Compares with a tolerance, because poses that pass through rotations in floating point do not
// come out exact.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Lifecycle, SiblingOrderAndReparenting) {
    test::TestWorld w;
    w.emptyScene();
    auto& list = GameObject::create("List");
    for (const char* n : {"a", "b", "c", "d"}) GameObject::create(n, &list);
    auto names = [&] {
        std::string s;
        for (int i = 0; i < list.childCount(); ++i) s += list.child(i)->name();
        return s;
    };
    // The index is the place after the move: "a" leaves "abcd", and going to place 2 of the
    // remaining "bcd" gives "bcad".
    list.child(0)->setSiblingIndex(2);
    EXPECT_EQ(names(), "bcad");
    list.child(3)->setAsFirstSibling();
    EXPECT_EQ(names(), "dbca");
    list.child(0)->setAsLastSibling();
    EXPECT_EQ(names(), "bcad");
    // A negative index is clamped to the front: "c" moves to place 0, which turns "bcad" into
    // "cbad".
    list.child(1)->setSiblingIndex(-5);
    EXPECT_EQ(names(), "cbad");
    EXPECT_EQ(list.findChild("a")->siblingIndex(), 2);

    // Moved under a rotated, scaled, shifted parent: the world pose stays, the local one changes.
    auto& holder = GameObject::create("Holder");
    holder.transform().setLocalPosition({10, 0, 0});
    holder.transform().setLocalEulerAngles({0, 0, 90});
    holder.transform().setLocalScale({2, 2, 1});
    auto& item = GameObject::create("Item");
    item.transform().setLocalPosition({10, 4, 0});
    item.transform().setLocalEulerAngles({0, 0, 30});
    item.setParent(&holder);
    EXPECT_EQ(item.parent(), &holder);
    expectNear(item.transform().position(), {10, 4, 0});
    // The offset from the holder is (0, 4, 0); turning it back by 90 degrees gives (4, 0, 0), and
    // dividing by the scale of 2 gives (2, 0, 0).
    expectNear(item.transform().localPosition(), {2, 0, 0});
    expectNear(item.transform().eulerAngles(), {0, 0, 30});
    expectNear(item.transform().lossyScale(), {1, 1, 1});
    // "List" and "Holder"; the item no longer counts as a root.
    EXPECT_EQ(w.scenes().activeScene()->rootCount(), 2u);

    // Back to the root keeping world values; then under the list keeping local ones.
    item.setParent(nullptr);
    expectNear(item.transform().localPosition(), {10, 4, 0});
    expectNear(item.transform().localEulerAngles(), {0, 0, 30});
    // With false the local values are kept and the world pose moves. (10, 4, 0) scaled by 2 is
    // (20, 8, 0), turned by 90 degrees is (-8, 20, 0), and shifted by the holder's 10 is (2, 20,
    // 0).
    item.setParent(&holder, false);
    expectNear(item.transform().localPosition(), {10, 4, 0});
    expectNear(item.transform().position(), {10 - 8, 20, 0});

    // A cycle is refused.
    holder.setParent(&item);
    EXPECT_TRUE(w.logged("cannot parent 'Holder' under its own descendant"));
    EXPECT_EQ(holder.parent(), nullptr);
    EXPECT_EQ(item.parent(), &holder);
}

TEST(Lifecycle, ReparentingUnderAnInactiveParentDisables) {
    test::TestWorld w;
    w.emptyScene();
    auto& hidden = GameObject::create("Hidden");
    hidden.setActive(false);
    auto& g = GameObject::create("G");
    g.addComponent<Recorder>();
    w.step();
    journal.clear();
    // The object's own active flag does not change; only its new parent makes it inactive. Moving
    // it back to the root is therefore enough to enable it again, with no setActive call.
    g.setParent(&hidden);
    EXPECT_FALSE(g.activeInHierarchy());
    w.step();
    g.setParent(nullptr);
    EXPECT_TRUE(g.activeInHierarchy());
    EXPECT_EQ(journal, (std::vector<std::string>{"r.disable", "r.enable"}));
}

// Leaves a parting object behind when it goes; that one runs a routine until it goes too.
struct Heir : Behaviour {
    // True for the objects the test creates and false for the one left behind, so the chain ends
    // after one generation.
    bool leaveOne = true;
    void onDestroy() override {
        journal.push_back(gameObject().name() + ".destroy");
        if (!leaveOne) return;
        auto& h = GameObject::create("Parting").addComponent<Heir>();
        h.leaveOne = false;
        // Started while the world may be shutting down, so teardown also has to deal with a
        // routine that began during teardown.
        h.startRoutine(h.keepGoing());
    }
    // Never ends by itself; it goes only when its behaviour does. A resumed step would leave a
    // ".tick" entry, which the shutdown test does not expect.
    Routine keepGoing() {
        while (true) {
            co_await waitNextFrame();
            journal.push_back(gameObject().name() + ".tick");
        }
    }
};

// Two objects each leave one more behind while the world is closing, which makes four destroy
// entries. The scene's object goes before the one kept across loads, and the two left behind must
// get their callbacks as well.
TEST(Lifecycle, ShutdownGivesEveryObjectItsCallbacks) {
    journal.clear();
    {
        // Lives in an inner block so that its destructor, which does the shutdown, has finished
        // before the journal is compared.
        test::TestWorld w;
        w.emptyScene();
        GameObject::create("Kept").addComponent<Heir>();
        dontDestroyOnLoad(GameObject::find("Kept"));
        GameObject::create("Plain").addComponent<Heir>();
        w.step();
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"Plain.destroy", "Kept.destroy", "Parting.destroy",
                                                 "Parting.destroy"}));
}

}  // namespace
}  // namespace glim
