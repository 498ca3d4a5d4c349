// The frame loop and the behaviour lifecycle.
#include "engine/core/runtime.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"

namespace glim {
namespace {
// Set by the constructor and cleared by the destructor of the runtime it points to, so an older
// runtime going away does not clear a newer one.
Runtime* currentRuntime = nullptr;
}

Runtime::Runtime() : scenes_(*this), routines_(std::make_unique<RoutineScheduler>(*this)) {
    if (currentRuntime) log::warning("a second runtime replaces the current one");
    currentRuntime = this;
}

Runtime::~Runtime() {
    // Everything goes, with the callbacks a scene change would give. Those callbacks may make
    // new objects or load scenes; a few more passes take those too (bounded, in case a callback
    // keeps making them).
    for (int pass = 0; pass < 8; ++pass) {
        scenes_.pending_.clear();
        scenes_.unloadAll();
        for (Scene* s : scenes_.loadedScenes())
            for (auto& r : s->roots_) markForDestroy(*r);
        // Nothing marked means the last pass's callbacks left no new objects behind.
        if (pendingDestroy_.empty()) break;
        flushDestroyed();
        scenes_.dropEmptyUnloading();
    }
    // The current pointer is cleared last, so destructors run from here on can still call
    // current(). The scheduler outlives the systems for the same reason.
    scenes_.persistent_.reset();
    systems_.clear();
    routines_.reset();
    if (currentRuntime == this) currentRuntime = nullptr;
}

Runtime& Runtime::current() {
    if (!currentRuntime) {
        // There is no null result to test for; code that may run without a runtime asks exists()
        // first.
        log::error("no runtime is running");
        std::abort();
    }
    return *currentRuntime;
}

bool Runtime::exists() {
    return currentRuntime != nullptr;
}

void Runtime::addSystem(std::type_index type, std::unique_ptr<System> s,
                        std::vector<Phase> phases) {
    System* raw = s.get();
    // The map owns the system and the phase order holds plain pointers, which stay valid when the
    // map rehashes because the system itself does not move.
    systems_[type] = std::move(s);
    for (Phase p : phases) phaseOrder_.emplace_back(p, raw);
    // Stable, so within a phase systems run in the order they were created. A with Input and
    // Render, then B with Input, gives A, B for Input and A for Render.
    std::stable_sort(phaseOrder_.begin(), phaseOrder_.end(),
                     [](auto& a, auto& b) { return a.first < b.first; });
}

void Runtime::runPhase(Phase p) {
    // A copy: a system created while this phase runs re-sorts the order (it runs from the next
    // phase on, and no system runs twice).
    auto order = phaseOrder_;
    for (auto& [phase, system] : order)
        if (phase == p) system->run(p);
}

void Runtime::frame(float realDelta) {
    // Keeps both clocks from running backwards.
    if (realDelta < 0) realDelta = 0;
    // Counted before any callback runs, since routines compare this number with the frame they
    // suspended in.
    ++frameCount_;
    unscaledDeltaTime_ = realDelta;
    // With 0.02 real seconds at scale 0.5, game time moves 0.01 and real time 0.02. At scale 0
    // game-time waits stand still while real-time waits go on.
    deltaTime_ = realDelta * timeScale_;
    time_ += deltaTime_;
    realtime_ += realDelta;

    input_.beginFrame();
    runPhase(Phase::Input);
    runPhase(Phase::Triggers);
    runPhase(Phase::UIEvents);
    // Starts come before updates, so a behaviour started here has its first update in the same
    // frame.
    runStarts();
    runUpdates();
    routines_->step();
    runPhase(Phase::Routines);
    runPhase(Phase::Tweens);
    runLateUpdates();
    runPhase(Phase::Render);

    inEndOfFrame_ = true;
    // Runs before the flush, so these routines can still reach objects destroyed earlier in the
    // frame.
    routines_->endOfFrame();
    runPhase(Phase::EndOfFrame);
    flushDestroyed();
    scenes_.applyPending();
    // A second flush, for whatever applying the pending loads has marked.
    flushDestroyed();
    scenes_.dropEmptyUnloading();
    inEndOfFrame_ = false;
}

// --- behaviour lists -----------------------------------------------------------------------

void Runtime::BehaviourList::add(Behaviour* b, int& slot) {
    // The slot is the behaviour's own index in this list, -1 when unlisted, so adding twice
    // changes nothing and removal needs no search.
    if (slot >= 0) return;
    slot = static_cast<int>(entries.size());
    entries.push_back(b);
}

void Runtime::BehaviourList::remove(int& slot) {
    if (slot < 0) return;
    // A hole instead of an erase keeps the other slots right and lets a behaviour leave while an
    // update loop is walking the list.
    entries[static_cast<std::size_t>(slot)] = nullptr;
    ++holes;
    slot = -1;
}

// Closes the holes in place and keeps the order: A, null, C becomes A at 0 and C at 1. The member
// pointer says which of the two slots belongs to this list.
void Runtime::BehaviourList::compact(int Behaviour::*slot) {
    if (holes == 0) return;
    std::size_t out = 0;
    for (Behaviour* b : entries) {
        if (!b) continue;
        b->*slot = static_cast<int>(out);
        entries[out++] = b;
    }
    entries.resize(out);
    holes = 0;
}

// --- lifecycle -------------------------------------------------------------------------------

void Runtime::wake(Behaviour& b) {
    if (b.awoken_) return;
    // Set before the call, so an activation change made inside awake does not call it again.
    b.awoken_ = true;
    b.awake();
}

// The per-frame lists hold only started, enabled behaviours that are not being destroyed, so
// that the update loops touch nothing but the behaviours themselves.
void Runtime::listForFrames(Behaviour& b) {
    if (!b.enabledCalled_ || !b.started_ || b.destroying_ || b.owner_->destroying_) return;
    // A behaviour that has this flag is not listed again when it is re-enabled.
    if (!(b.flags_ & Behaviour::NoUpdate)) updates_.add(&b, b.updateSlot_);
    if (!(b.flags_ & Behaviour::NoLateUpdate)) lateUpdates_.add(&b, b.lateUpdateSlot_);
}

void Runtime::unlistForFrames(Behaviour& b) {
    updates_.remove(b.updateSlot_);
    lateUpdates_.remove(b.lateUpdateSlot_);
}

void Runtime::enable(Behaviour& b) {
    if (b.enabledCalled_) return;
    b.enabledCalled_ = true;
    // One that has not started waits in the queue, and runStarts lists it after its start.
    if (b.started_)
        listForFrames(b);
    else
        pendingStart_.push_back(b.id());
    // Called last, with the lists already settled, because the callback may disable or destroy the
    // behaviour.
    b.onEnable();
}

void Runtime::disable(Behaviour& b) {
    if (!b.enabledCalled_) return;
    b.enabledCalled_ = false;
    unlistForFrames(b);
    // Disabling ends the routines, but deferred calls keep running until they are cancelled or the
    // component is torn down.
    routines_->stopAll(b);
    b.onDisable();
}

void Runtime::componentAdded(Component& c) {
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b) return;
    if (buildDepth_ > 0) {
        // Held as ids, so one freed before the build ends simply fails to resolve.
        builtComponents_.push_back(b->id());
        return;
    }
    if (!c.gameObject().activeInHierarchy()) return;  // awake waits for the first activation
    // awake runs game code that may get this behaviour freed, disabled or its object switched off,
    // so all three are checked again before enabling.
    Ref<Behaviour> alive(b);
    wake(*b);
    if (alive && b->enabled_ && b->gameObject().activeInHierarchy()) enable(*b);
}

void Runtime::objectActivationChanged(GameObject& g, bool nowActive) {
    // Nothing is lost by ignoring this during a build: endBuild looks at the active state as it
    // stands then.
    if (buildDepth_ > 0) return;
    // Weak handles in a separate list, as the callbacks may add or remove components of this
    // object.
    std::vector<Ref<Behaviour>> list;
    for (auto& c : g.components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) list.emplace_back(b);
    for (auto& r : list) {
        // A callback switched the object back; that nested change has dealt with the rest.
        if (g.activeInHierarchy_ != nowActive) break;
        Behaviour* b = r.get();
        if (!b || b->tornDown_) continue;
        if (nowActive) {
            wake(*b);
            if (r && b->enabled_ && g.activeInHierarchy_) enable(*b);
        } else if (b->enabledCalled_) {
            disable(*b);
        }
    }
}

void Runtime::behaviourEnabledChanged(Behaviour& b) {
    if (buildDepth_ > 0 || b.tornDown_) return;
    GameObject& g = b.gameObject();
    // On an inactive object only the enabled field changes; the next activation reads it.
    if (!g.activeInHierarchy() || g.isDestroying()) return;
    if (b.enabled_) {
        Ref<Behaviour> alive(&b);
        wake(b);
        if (alive && b.enabled_) enable(b);
    } else {
        disable(b);
    }
}

void Runtime::beginBuild() {
    ++buildDepth_;
}

void Runtime::endBuild() {
    // Builds nest, and only the outermost end wakes what was built.
    if (--buildDepth_ > 0) return;
    // Taken out first, since callbacks below may begin another build that fills the member list
    // again.
    auto built = std::move(builtComponents_);
    builtComponents_.clear();
    for (ObjectId id : built) {
        auto* b = dynamic_cast<Behaviour*>(Object::resolve(id));
        // One that is inactive now is woken by its object's first activation instead.
        if (!b || b->tornDown_ || !b->gameObject().activeInHierarchy()) continue;
        wake(*b);
        if (Object::resolve(id) && b->enabled_ && b->gameObject().activeInHierarchy()) enable(*b);
    }
}

void Runtime::runStarts() {
    // A start may enable further behaviours; they are queued anew and start in this same frame.
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (ObjectId id : batch) {
            auto* b = dynamic_cast<Behaviour*>(Object::resolve(id));
            // Disabling before start drops the entry, and enabling again queues a new one.
            // Switching quickly can leave the same id in twice; the started flag skips the second.
            if (!b || b->started_ || !b->enabledCalled_ || b->isDestroying() ||
                b->gameObject().isDestroying())
                continue;
            // Set before the call, so a behaviour switched off and on inside its own start is
            // listed directly and not queued again.
            b->started_ = true;
            Ref<Behaviour> alive(b);
            b->start();
            if (alive) listForFrames(*b);
        }
    }
}

void Runtime::runUpdates() {
    // Compacted only between passes, as moving entries during one would skip or repeat behaviours.
    updates_.compact(&Behaviour::updateSlot_);
    // Behaviours enabled during this pass get their first update next frame.
    std::size_t n = updates_.entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Read by index each time because the vector may grow during the pass. Null means the
        // behaviour left the list.
        Behaviour* b = updates_.entries[i];
        if (!b) continue;
        b->update();
        // The flag may have been set during the call. Removal does nothing if the update already
        // unlisted the behaviour.
        if (b->flags_ & Behaviour::NoUpdate) updates_.remove(b->updateSlot_);
    }
}

void Runtime::runLateUpdates() {
    // A separate list from the updates: a started behaviour re-enabled during an update still gets
    // its lateUpdate in this frame.
    lateUpdates_.compact(&Behaviour::lateUpdateSlot_);
    std::size_t n = lateUpdates_.entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = lateUpdates_.entries[i];
        if (!b) continue;
        b->lateUpdate();
        if (b->flags_ & Behaviour::NoLateUpdate) lateUpdates_.remove(b->lateUpdateSlot_);
    }
}

// --- destruction -----------------------------------------------------------------------------

void Runtime::markTree(GameObject& g) {
    // The whole subtree is flagged and unlisted at once, so none of it updates again this frame;
    // callbacks and freeing wait for the flush.
    g.destroying_ = true;
    for (auto& c : g.components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) unlistForFrames(*b);
    for (auto& c : g.children_) markTree(*c);
}

void Runtime::markForDestroy(GameObject& g) {
    // A child of a marked tree is already flagged and needs no entry of its own, as it is freed
    // with the root.
    if (g.destroying_) return;
    g.markChanged();
    markTree(g);
    pendingDestroy_.push_back(g.id());
}

void Runtime::markForDestroy(Component& c) {
    if (c.destroying_) return;
    c.destroying_ = true;
    c.owner_->markChanged();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) unlistForFrames(*b);
    pendingDestroy_.push_back(c.id());
}

void Runtime::teardown(Component& c) {
    // Gives each component its callbacks once, however many rounds the flush makes. The counter
    // below tells the flush that a round found something new.
    if (c.tornDown_) return;
    c.tornDown_ = true;
    ++teardowns_;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        disable(*b);
        // onDestroy follows onDisable, and one that was never awake gets neither.
        if (b->awoken_) b->onDestroy();
        unlistForFrames(*b);
    }
    // Comes after the callbacks, so routines and deferred calls made in them are dropped too.
    routines_->forget(c);
}

void Runtime::teardown(GameObject& g) {
    // Children first, each object's components in order.
    for (std::size_t i = 0; i < g.children_.size(); ++i) teardown(*g.children_[i]);
    std::vector<Ref<Component>> list;
    for (auto& c : g.components_) list.emplace_back(c.get());
    for (auto& r : list)
        if (Component* c = r.get()) teardown(*c);
}

void Runtime::flushDestroyed() {
    // Objects destroyed by the callbacks form a new batch, handled before this returns.
    while (!pendingDestroy_.empty()) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        // Callbacks first (they may destroy more), then free. A callback may also add children
        // or components to an object that is going: repeat until every one of them has had its
        // callbacks, so that nothing is freed while the runtime still lists it.
        for (std::size_t before = teardowns_ + 1; before != teardowns_;) {
            before = teardowns_;
            for (ObjectId id : batch) {
                Object* o = Object::resolve(id);
                if (auto* g = dynamic_cast<GameObject*>(o)) {
                    // Repeated here to flag children that were added after the object was marked.
                    markTree(*g);
                    teardown(*g);
                } else if (auto* c = dynamic_cast<Component*>(o)) {
                    teardown(*c);
                }
            }
        }
        for (ObjectId id : batch) {
            // Resolved again, because freeing an earlier entry may have freed this one with it, as
            // with a child and then its parent in one batch.
            Object* o = Object::resolve(id);
            if (auto* g = dynamic_cast<GameObject*>(o)) {
                auto owned = g->detachFromParent();
                owned.reset();
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                auto& list = c->owner_->components_;
                auto it =
                    std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
                if (it != list.end()) {
                    c->owner_->markChanged();
                    // Moved out before the erase, so the component is destroyed only after it has
                    // left its owner's list.
                    auto owned = std::move(*it);
                    list.erase(it);
                }
            }
        }
    }
}

void Runtime::sceneUnloading(Scene& scene) {
    // Walks the map itself, in no set order, so a system must not create another one from this
    // callback: an insertion may rehash the map under the loop.
    for (auto& [type, s] : systems_) s->onSceneUnloaded(scene);
}

}  // namespace glim
