// RoutineScheduler: runs the timed routines and deferred calls of every behaviour.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace glim {

class Runtime;

class RoutineScheduler {
public:
    explicit RoutineScheduler(Runtime& runtime) : runtime_(runtime) {}
    ~RoutineScheduler();

    /// Runs the routine's first step now; an empty handle when it ended within that step.
    RoutineHandle start(Behaviour& owner, Routine routine);
    void stop(RoutineHandle handle);
    void stopAll(const Behaviour& owner);
    bool isRunning(RoutineHandle handle) const;
    std::size_t runningCount() const;

    void invoke(Component& target, std::string method, float delay, float interval);
    void cancelInvoke(const Component& target);
    void cancelInvoke(const Component& target, const std::string& method);
    bool isInvoking(const Component& target) const;
    bool isInvoking(const Component& target, const std::string& method) const;

    /// Step 5: routines whose wait ended resume, then deferred calls that are due run.
    void step();
    /// Step 9: routines waiting for the end of the frame resume.
    void endOfFrame();
    /// Drops everything of a component that is being destroyed.
    void forget(const Component& c);

    std::uint64_t startChild(Routine::Handle parent, Routine child);

private:
    struct Entry {
        std::uint64_t id = 0;
        ObjectId owner;
        Routine::Handle handle;
        std::uint64_t parent = 0;   // routine awaiting this one
        int suspendFrame = 0;
        double resumeAt = 0;
        bool running = false;
        bool finished = false;
    };
    struct Deferred {
        ObjectId target;
        std::string method;
        double due = 0;
        float interval = -1;  // < 0: once
        bool cancelled = false;
    };
    Entry* find(std::uint64_t id);
    const Entry* find(std::uint64_t id) const;
    /// Resumes one routine and records its next wait; false when it ended.
    void resume(Entry& e);
    bool ready(const Entry& e) const;
    template <class Due>
    void resumeStartedIf(Due due);
    void finish(Entry& e);
    void compact();

    Runtime& runtime_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<Deferred> deferred_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;  // resume nesting; compaction waits until it is 0
    bool runningDeferred_ = false;
};

}  // namespace glim
