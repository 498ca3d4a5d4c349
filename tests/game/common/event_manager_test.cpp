// The event hub: order, duplicates, removal by an equal pair, keys, and concurrent changes.
#include "game/common/event_manager.h"

#include <gtest/gtest.h>

#include <thread>

#include "support/test_world.h"

namespace glim {
namespace {

// A target for both kinds of event. Each call adds "label:what" to the listener's own log, so the
// number of deliveries and the exact key can be read afterwards.
struct Listener : Behaviour {
    std::vector<std::string> heard;
    std::string label;
    void OnImageComplete() { heard.push_back(label + ":complete"); }
    void DisbaleButton(const std::string& key) { heard.push_back(label + ":" + key); }
};

using Complete = EventManager::EventAction;
using Single = EventManager::ColorButtonAction;

TEST(EventManager, RaisesInSubscriptionOrderAndCountsDuplicates) {
    test::TestWorld w;
    w.emptyScene();
    auto& a = GameObject::create("A").addComponent<Listener>();
    auto& b = GameObject::create("B").addComponent<Listener>();
    a.label = "a";
    b.label = "b";
    HubEvent<> event;
    event.raise();  // nobody subscribed: nothing happens
    // Subscribed as b, a, b, so the list holds an equal pair twice, with another listener between
    // the two.
    event.subscribe(Complete::of<&Listener::OnImageComplete>(b));
    event.subscribe(Complete::of<&Listener::OnImageComplete>(a));
    event.subscribe(Complete::of<&Listener::OnImageComplete>(b));
    event.raise();
    // Each listener keeps its own log, so these two lines check the counts; the order is checked
    // on the snapshot further down.
    EXPECT_EQ(b.heard, (std::vector<std::string>{"b:complete", "b:complete"}));
    EXPECT_EQ(a.heard, (std::vector<std::string>{"a:complete"}));

    // A freshly built pair removes one earlier subscription; a stranger changes nothing.
    event.unsubscribe(Complete::of<&Listener::OnImageComplete>(b));
    auto& stranger = GameObject::create("C").addComponent<Listener>();
    event.unsubscribe(Complete::of<&Listener::OnImageComplete>(stranger));
    ASSERT_EQ(event.snapshot()->size(), 2u);
    // From b, a, b the last b was taken out, leaving b, a. Removing the first one would have left
    // a, b.
    EXPECT_TRUE((*event.snapshot())[0] == Complete::of<&Listener::OnImageComplete>(b));
    EXPECT_TRUE((*event.snapshot())[1] == Complete::of<&Listener::OnImageComplete>(a));
}

TEST(EventManager, DeliversTheKeyUnchangedAndSkipsDestroyedTargets) {
    test::TestWorld w;
    w.emptyScene();
    auto& a = GameObject::create("A").addComponent<Listener>();
    auto& gone = GameObject::create("Gone");
    auto& b = gone.addComponent<Listener>();
    EventManager::SingleColorComplete.subscribe(Single::of<&Listener::DisbaleButton>(a));
    EventManager::SingleColorComplete.subscribe(Single::of<&Listener::DisbaleButton>(b));
    // The subscription of b stays in the event while its object goes. After the next step b must
    // not be touched, by the event or by this test.
    destroy(&gone);
    w.step();
    EventManager::SingleColorCompleteEvent("12");
    // The label was never set, so the entry starts with the colon.
    EXPECT_EQ(a.heard, (std::vector<std::string>{":12"}));
    // The event is static and outlives this test's world, so the subscription is taken back before
    // that world ends.
    EventManager::SingleColorComplete.unsubscribe(Single::of<&Listener::DisbaleButton>(a));
}

TEST(EventManager, ConcurrentSubscribersEndExactlyAsExpected) {
    test::TestWorld w;
    w.emptyScene();
    constexpr int Threads = 8;
    constexpr int Rounds = 200;
    std::vector<Listener*> listeners;
    // The listeners are made before any thread starts, so the threads share nothing but the event
    // and read-only access to this vector.
    for (int i = 0; i < Threads; ++i)
        listeners.push_back(&GameObject::create("L").addComponent<Listener>());
    HubEvent<> event;
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        // The index is captured by value, because the loop goes on changing its own copy while the
        // threads run.
        threads.emplace_back([&, t] {
            auto s = Complete::of<&Listener::OnImageComplete>(*listeners[t]);
            // Each thread adds twice and removes once per round: Rounds copies remain.
            for (int r = 0; r < Rounds; ++r) {
                event.subscribe(s);
                event.subscribe(s);
                event.unsubscribe(s);
            }
        });
    }
    for (auto& th : threads) th.join();
    auto list = event.snapshot();
    // Each round adds two and removes one, a net gain of one: 8 threads * 200 rounds = 1600
    // entries. A lost update would change the total.
    ASSERT_EQ(list->size(), static_cast<std::size_t>(Threads * Rounds));
    for (int t = 0; t < Threads; ++t) {
        auto s = Complete::of<&Listener::OnImageComplete>(*listeners[t]);
        // The total alone could hide one thread's removal hitting another's entry, so the 200
        // copies are counted for each listener.
        EXPECT_EQ(std::count(list->begin(), list->end(), s), Rounds);
    }
}

}  // namespace
}  // namespace glim
