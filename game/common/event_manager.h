// EventManager: the static hub that tells the number grid about correctly painted cells.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace glim {

/// A subscriber: a target object and one of its methods. Two are equal when both parts are, so a
/// freshly built pair removes an earlier subscription.
template <class... A>
class EventSubscriber {
  public:
    template <auto Method, class T>
    static EventSubscriber of(T& target) {
        return EventSubscriber(static_cast<const Object&>(target).id(), &thunk<Method, T>);
    }
    bool operator==(const EventSubscriber&) const = default;
    /// Calls the method; a target that is gone is skipped (false).
    bool call(A... args) const {
        Object* o = Object::resolve(target_);
        if (!o) return false;
        invoke_(*o, args...);
        return true;
    }

  private:
    using Invoker = void (*)(Object&, A...);
    EventSubscriber(ObjectId t, Invoker i) : target_(t), invoke_(i) {}
    template <auto Method, class T>
    static void thunk(Object& o, A... args) {
        (static_cast<T&>(o).*Method)(args...);
    }
    ObjectId target_;
    Invoker invoke_;
};

/// An immutable subscriber list swapped with compare-and-swap.
template <class... A>
class HubEvent {
  public:
    using Subscriber = EventSubscriber<A...>;
    using List = std::vector<Subscriber>;

    void subscribe(const Subscriber& s) {
        update([&](const List& l) {
            auto n = std::make_shared<List>(l);
            n->push_back(s);
            return n;
        });
    }
    void unsubscribe(const Subscriber& s) {
        update([&](const List& l) -> std::shared_ptr<List> {
            for (auto it = l.rbegin(); it != l.rend(); ++it) {
                if (*it == s) {
                    auto n = std::make_shared<List>(l);
                    n->erase(n->begin() + (l.rend() - it - 1));
                    return n;
                }
            }
            return nullptr;  // not subscribed: the list stays as it is
        });
    }
    /// Calls every subscriber of one snapshot, in subscription order.
    void raise(A... args) const {
        std::shared_ptr<const List> snapshot = list_.load();
        if (!snapshot) return;
        for (const Subscriber& s : *snapshot) s.call(args...);
    }
    std::shared_ptr<const List> snapshot() const { return list_.load(); }

  private:
    template <class Build>
    void update(Build build) {
        std::shared_ptr<const List> current = list_.load();
        static const List empty;
        for (;;) {
            std::shared_ptr<const List> next = build(current ? *current : empty);
            if (!next) return;
            if (list_.compare_exchange_weak(current, next)) return;
        }
    }
    std::atomic<std::shared_ptr<const List>> list_;
};

class EventManager : public Behaviour {
  public:
    using EventAction = EventSubscriber<>;
    using ColorButtonAction = EventSubscriber<const std::string&>;

    /// A cell with the selected number was painted; the picture may be complete.
    static HubEvent<> CorrectColor;
    /// A cell was coloured correctly for the first time; the key is its number as text.
    static HubEvent<const std::string&> SingleColorComplete;

    static void CheckImage() { CorrectColor.raise(); }
    static void SingleColorCompleteEvent(const std::string& key) { SingleColorComplete.raise(key); }
};

}  // namespace glim
