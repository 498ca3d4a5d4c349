// Resuming routines at their waits, stopping them safely, and running deferred calls.
#include "engine/core/routine_scheduler.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/type_info.h"

namespace glim {
namespace {

// Frame times are floats added up in a double; a wait or a due call that the clock reaches to
// within this many seconds counts as reached, so that rounding never costs a whole frame.
constexpr double TimeSlack = 1e-5;

// Marked for destruction: it takes no further step, and its routines and calls go with it at
// the end of the frame.
bool dying(const Object* o) {
    // For a component the object's own flag is checked too, as destroying an object flags the
    // object and not its components. Null or a non-component gives false.
    auto* c = dynamic_cast<const Component*>(o);
    return c && (c->isDestroying() || c->gameObject().isDestroying());
}

}  // namespace

// Each entry owns its coroutine frame, and destroying a suspended frame also runs the destructors
// of the routine's locals.
RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
}

RoutineScheduler::Entry* RoutineScheduler::find(std::uint64_t id) {
    // A finished entry counts as gone even while it still sits in the list. Ids count up from 1,
    // so 0 matches nothing.
    for (auto& e : entries_)
        if (e->id == id && !e->finished) return e.get();
    return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::find(std::uint64_t id) const {
    for (auto& e : entries_)
        if (e->id == id && !e->finished) return e.get();
    return nullptr;
}

RoutineHandle RoutineScheduler::start(Behaviour& owner, Routine routine) {
    if (!routine) return {};
    if (!owner.isActiveAndEnabled()) {
        // The frame is still owned by the routine parameter here, so returning frees it without a
        // step having run.
        log::warning("routine not started: '{}' on '{}' is inactive", owner.typeName(),
                     owner.gameObject().name());
        return {};
    }
    // Entries live on the heap because the first step may start more routines and grow the vector;
    // the reference taken below must survive that.
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->owner = owner.id();
    e->handle = routine.release();
    Entry& ref = *e;
    entries_.push_back(std::move(e));
    std::uint64_t id = ref.id;
    resume(ref);
    // Looked up by id, so a routine that ended or was stopped within its first step gives the
    // empty handle.
    return find(id) ? RoutineHandle{id} : RoutineHandle{};
}

// Returns 0 when there is nothing to wait for: no live parent or owner, an inactive owner, or a
// child that ended within its first step. The awaiter then lets the parent go on without
// suspending.
std::uint64_t RoutineScheduler::startChild(Routine::Handle parent, Routine child) {
    Entry* p = nullptr;
    for (auto& e : entries_)
        if (e->handle == parent && !e->finished) p = e.get();
    Behaviour* owner = p ? dynamic_cast<Behaviour*>(Object::resolve(p->owner)) : nullptr;
    if (!owner) return 0;
    std::uint64_t parentId = p->id;
    // The child gets the parent's owner, so stopping everything of that behaviour ends both.
    RoutineHandle h = start(*owner, std::move(child));
    if (!h) return 0;
    if (Entry* c = find(h.value)) c->parent = parentId;
    return h.value;
}

std::uint64_t startChildRoutine(Routine::Handle parent, Routine child) {
    if (!Runtime::exists()) return 0;
    return Runtime::current().routines().startChild(parent, std::move(child));
}

void RoutineScheduler::resume(Entry& e) {
    // While the depth is above 0, compact does nothing, so entries in use further up the call
    // stack stay allocated.
    ++depth_;
    // Tells finish not to destroy a frame that is executing; the check after the resume does it
    // instead.
    e.running = true;
    e.handle.resume();
    e.running = false;
    --depth_;
    if (e.finished) {
        // Stopped from inside its own step: the frame can go now that it is suspended.
        if (e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
        return;
    }
    // The final suspend keeps an ended frame alive, so its stored exception can be read before
    // finish destroys it.
    if (e.handle.done()) {
        if (auto err = e.handle.promise().error) {
            // Rethrown only to reach the message. A failure ends this routine alone, and a parent
            // awaiting it resumes as after a normal end.
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& ex) {
                log::error("routine failed: {}", ex.what());
            } catch (...) {
                log::error("routine failed");
            }
        }
        finish(e);
        return;
    }
    auto& w = e.handle.promise().wait;
    e.suspendFrame = runtime_.frameCount();
    // Counted from the current frame's clock: 0.5 seconds asked for at time 2.0 gives 2.5.
    if (w.kind == RoutineWait::GameSeconds) e.resumeAt = runtime_.time() + w.seconds;
    if (w.kind == RoutineWait::RealSeconds) e.resumeAt = runtime_.realtime() + w.seconds;
}

void RoutineScheduler::finish(Entry& e) {
    if (e.finished) return;
    // Set before the frame is destroyed, so that destructors of its locals which call the
    // scheduler already see the routine as ended.
    e.finished = true;
    std::uint64_t id = e.id;
    if (!e.running && e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
    // A routine awaited by another: stopping the parent stops the child with it.
    for (auto& c : entries_)
        if (!c->finished && c->parent == id) finish(*c);
}

bool RoutineScheduler::ready(const Entry& e) const {
    const auto& w = e.handle.promise().wait;
    if (w.kind == RoutineWait::EndOfFrame) return false;
    // A routine steps here at most once per frame, which is why a wait of 0 seconds lasts until
    // the next frame. It also keeps an Until condition from being called in the frame that set it.
    if (runtime_.frameCount() <= e.suspendFrame) return false;
    switch (w.kind) {
        case RoutineWait::NextFrame: return true;
        case RoutineWait::GameSeconds:
            return runtime_.time() + TimeSlack >= e.resumeAt;
        case RoutineWait::RealSeconds:
            return runtime_.realtime() + TimeSlack >= e.resumeAt;
        // An empty std::function would throw if called, so a missing condition counts as met.
        case RoutineWait::Until: return !w.condition || w.condition();
        // An ended child is not found, whether its entry is only marked or already erased.
        case RoutineWait::Child: return find(w.child) == nullptr;
        case RoutineWait::EndOfFrame: return false;
    }
    return false;
}

// Resumes in start order the routines that are due; routines started during this pass wait for
// the next one, and a routine whose owner is gone ends.
template <class Due>
void RoutineScheduler::resumeStartedIf(Due due) {
    std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.finished || e.running || !e.handle) continue;
        Object* owner = Object::resolve(e.owner);
        if (!owner) {
            finish(e);
            continue;
        }
        // Routines of a dying owner are passed over but not ended here; forget ends them when the
        // owner is torn down.
        if (!dying(owner) && due(e)) resume(e);
    }
}

void RoutineScheduler::step() {
    resumeStartedIf([this](const Entry& e) { return ready(e); });
    // A child that ended lets its parent go on in the same pass.
    for (bool again = true; again;) {
        again = false;
        // Parents usually sit before their children. If A awaits B and B awaits C, and C has
        // ended, the first round resumes B; if B ends, the next round resumes A. A resumed routine
        // gets the current frame as its suspendFrame, so it cannot go twice and the rounds run
        // out.
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = *entries_[i];
            if (e.finished || e.running || !e.handle) continue;
            const auto& w = e.handle.promise().wait;
            if (w.kind == RoutineWait::Child && !find(w.child) &&
                runtime_.frameCount() > e.suspendFrame && !dying(Object::resolve(e.owner))) {
                resume(e);
                again = true;
            }
        }
    }
    compact();

    // Deferred calls.
    double now = runtime_.time();
    // While this is set, cancelInvoke only marks calls; erasing them would shift the indexes of
    // this loop.
    runningDeferred_ = true;
    // Calls added by a called method lie past this count and wait for the next step.
    std::size_t count = deferred_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (deferred_[i].cancelled || deferred_[i].due > now + TimeSlack) continue;
        Component* c = dynamic_cast<Component*>(Object::resolve(deferred_[i].target));
        if (!c) {
            deferred_[i].cancelled = true;
            continue;
        }
        if (dying(c)) continue;
        // Copied because the called method may add calls, and the growing vector would move the
        // string.
        std::string method = deferred_[i].method;
        if (deferred_[i].interval < 0) {
            // Cancelled before the call, so a method that invokes itself again adds a fresh entry
            // that survives the cleanup.
            deferred_[i].cancelled = true;
        } else {
            // Step by the interval so that a repeat keeps its rhythm; never twice in one frame.
            double interval = std::max(deferred_[i].interval, 1e-6f);
            // Due at 1.0 with interval 0.5: at time 1.02 the next is 1.5. At 1.7 that is already
            // past, so it becomes 2.2 and the missed repeat is dropped.
            double next = deferred_[i].due + interval;
            deferred_[i].due = next <= now + TimeSlack ? now + interval : next;
        }
        if (!callMethod(*c, method)) {
            log::warning("deferred call: '{}' has no method '{}'", c->typeName(), method);
            // All calls of this name on the target go, so a repeat does not warn again at each
            // interval.
            for (auto& d : deferred_)
                if (d.target == c->id() && d.method == method) d.cancelled = true;
        }
    }
    runningDeferred_ = false;
    std::erase_if(deferred_, [](const Deferred& d) { return d.cancelled; });
}

void RoutineScheduler::endOfFrame() {
    // No frame check here: a routine that begins this wait during the frame resumes at the end of
    // the same frame. One that waits again in its step is past the loop and goes next frame.
    resumeStartedIf(
        [](const Entry& e) { return e.handle.promise().wait.kind == RoutineWait::EndOfFrame; });
    compact();
}

void RoutineScheduler::compact() {
    // Inside a routine's step nothing is erased; the finished entries stay until a later call at
    // depth 0.
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->finished; });
}

void RoutineScheduler::stop(RoutineHandle handle) {
    // An empty or ended handle is ignored. A routine may stop itself: it is marked now and freed
    // once it suspends.
    if (Entry* e = find(handle.value)) finish(*e);
    compact();
}

void RoutineScheduler::stopAll(const Behaviour& owner) {
    for (auto& e : entries_)
        if (!e->finished && e->owner == owner.id()) finish(*e);
    compact();
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const { return find(handle.value) != nullptr; }

std::size_t RoutineScheduler::runningCount() const {
    // Finished entries can linger until the next compaction, so the list's size would be too high.
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](auto& e) { return !e->finished; }));
}

void RoutineScheduler::invoke(Component& target, std::string method, float delay, float interval) {
    // A negative delay counts as 0. A call made during update with delay 0 runs in the same frame,
    // since the step comes later at the same clock time. The method name is not checked until
    // then.
    deferred_.push_back({target.id(), std::move(method), runtime_.time() + std::max(0.0f, delay),
                         interval, false});
}

void RoutineScheduler::cancelInvoke(const Component& target) {
    for (auto& d : deferred_)
        if (d.target == target.id()) d.cancelled = true;
    // During the step the marked calls stay, and the step erases them at its end.
    if (!runningDeferred_) std::erase_if(deferred_, [](const Deferred& d) { return d.cancelled; });
}

void RoutineScheduler::cancelInvoke(const Component& target, const std::string& method) {
    for (auto& d : deferred_)
        if (d.target == target.id() && d.method == method) d.cancelled = true;
    if (!runningDeferred_) std::erase_if(deferred_, [](const Deferred& d) { return d.cancelled; });
}

bool RoutineScheduler::isInvoking(const Component& target) const {
    // A one-shot call is already marked when its method runs, so it does not count itself.
    return std::any_of(deferred_.begin(), deferred_.end(),
                       [&](const Deferred& d) { return !d.cancelled && d.target == target.id(); });
}

bool RoutineScheduler::isInvoking(const Component& target, const std::string& method) const {
    return std::any_of(deferred_.begin(), deferred_.end(), [&](const Deferred& d) {
        return !d.cancelled && d.target == target.id() && d.method == method;
    });
}

void RoutineScheduler::forget(const Component& c) {
    // Works by owner id for any component, not only behaviours. Deferred calls go here as well,
    // whereas stopAll leaves them.
    for (auto& e : entries_)
        if (!e->finished && e->owner == c.id()) finish(*e);
    compact();
    cancelInvoke(c);
}

}  // namespace glim
