#pragma once
// Large state ends off the main thread: what a closing screen hands over here (its suite's tree and what
// holds it) is destroyed on a thread of its own ("releases"), so leaving a suite of thousands of questions
// does not free its hundreds of thousands of values in one main-thread task. Views and screens still end
// on the main thread.
//
// Hand over the last references, never a copy that anything on the main thread still shares: Value
// containers are shared and mutable, and their reads change them (a dictionary builds its index on its
// first lookup), so only a tree nothing else can reach may end on another thread. A part the main thread
// still holds (a question a report keeps) is only let go there; it ends where its last holder drops it.
// At the end of the process objects the runner stops: what it has not started ends where it was dropped.
// Main thread only; one per process (ProcessObjects).
#include <memory>

#include "platform/foundation/TaskRunner.h"
#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

namespace platform {
class ProcessObjects;
}

class ReleaseRunner {
public:
    static ReleaseRunner& shared();
    ReleaseRunner(const ReleaseRunner&) = delete;
    ReleaseRunner& operator=(const ReleaseRunner&) = delete;

    // Ends `held` on the runner's thread; nothing of it may be reachable from the main thread any more.
    template <typename T>
    void release(std::unique_ptr<T> held) {
        if (held) post(std::shared_ptr<T>(std::move(held)));
    }
    void release(Value tree) {
        if (tree.isArray() || tree.isDictionary()) post(std::make_shared<Value>(std::move(tree)));
    }

private:
    friend class platform::ProcessObjects;
    friend class ReleaseRunnerTestApi;
    ReleaseRunner();

    void post(std::shared_ptr<void> held);

    TaskRunner runner_;
};
