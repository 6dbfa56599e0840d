#pragma once
// A serial queue of jobs on one named thread: the one way work leaves the main thread. Jobs run one at a
// time, in the order posted.
// At its end (stop(), or destruction) the runner stops taking work, drops the jobs not yet started and
// joins its thread once the job under way has returned; a job posted after that is dropped at once. A
// dropped job's `dropped` runs on the thread that dropped it, so a requester that counts on an outcome
// (the run loop's external work) still hears of it; a `dropped` that throws is logged, and the others are
// still told.
// A job that throws is a failed job: the runner logs what it threw, calls the job's `failed` with that text
// on the runner's thread, and goes on with the next job; nothing a job throws ends the process.
// Every runner of the process ends at the latest in stopAll(), which the executables call as main() returns,
// so no job runs while the process's static objects are destroyed.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class TaskRunner {
public:
    using Job = std::function<void()>;
    using Failed = std::function<void(const std::string& what)>;

    // `name` names the thread (the first 15 bytes, as the system keeps them) in a debugger and in top.
    // `wake`, when set, is called once by stop() on the stopping thread, before it waits for the job under
    // way: for a job that waits on something other than pause() (the HTTP loop's poll). It must be
    // thread-safe and must not call back into the runner.
    explicit TaskRunner(std::string name, Job wake = {});
    // stop().
    ~TaskRunner();
    TaskRunner(const TaskRunner&) = delete;
    TaskRunner& operator=(const TaskRunner&) = delete;

    // Thread-safe.
    void post(Job job, Failed failed = {}, Job dropped = {});
    // Thread-safe. Returns once the thread has ended, whichever call ends it (the first; a later one, from
    // stopAll() beside the owner's destruction, waits for it). From the runner's own thread (a job that
    // ends the object owning its runner) it drops what waits, lets the thread end on its own after the job
    // and returns at once.
    void stop();
    // Stops every runner of the process that has not ended yet, as stop() does. For the end of main(): the
    // objects that own runners live on (the process's objects are never destroyed), their threads do not.
    static void stopAll();

    const std::string& name() const;
    // Whether the caller runs on this runner's thread.
    bool isCurrent() const;
    // Whether stop() has been called: a long job can give up early.
    bool stopping() const;
    // Waits up to `seconds` on the caller's thread; false as soon as the runner is stopping.
    bool pause(double seconds) const;
    // Jobs posted and not yet finished, the one under way included: for spreading work over runners.
    std::size_t unfinished() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace platform
