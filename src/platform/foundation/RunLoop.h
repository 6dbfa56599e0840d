#pragma once
// The main thread's run loop: a queue of posted tasks, delayed calls and timers, read against a Clock.
// Other threads hand results to the main thread with post() and the external-work calls, the only
// thread-safe operations.
// A task never runs inside the call that scheduled it.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"

namespace platform {

class RunLoop {
public:
    using Task = std::function<void()>;

    // The process-wide main run loop. Tests replace its clock with a ManualClock and reset() it.
    static RunLoop& main();

    static constexpr double distantFuture() { return 64092211200.0; }  // year 4001
    static constexpr double distantPast() { return -62135596800.0; }   // year 1

    RunLoop();
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    void setClock(std::shared_ptr<Clock> clock);
    std::shared_ptr<Clock> clock() const;
    // The manual clock, when one is set; null with the real clock.
    ManualClock* manualClock() const;
    double now() const;

    // Thread-safe: queues a task for the next turn of the loop. Tasks run in the order posted; one posted
    // while the loop runs tasks waits for a later turn.
    void post(Task task);
    // A task run once when `seconds` have passed on the clock. The returned timer can cancel it.
    std::shared_ptr<Timer> after(double seconds, Task task);
    // A timer that first fires after `interval`, then every `interval` when repeating.
    std::shared_ptr<Timer> scheduleTimer(double interval, bool repeats, std::function<void(Timer&)> fire);
    // Schedules a timer made by hand; the loop keeps it until it is invalidated (or the loop is reset).
    void addTimer(const std::shared_ptr<Timer>& timer);

    // Work that another thread is doing for the main thread (an HTTP exchange): counted so that
    // waiting for idleness also waits for its result to be posted. Thread-safe.
    // beginExternalWork() gives the loop's generation; reset() starts a new one, and work of an older
    // generation no longer counts, nor do its results run (they are dropped on the main thread).
    std::uint64_t beginExternalWork();
    void endExternalWork();
    // Posts the work's result (may be empty) and ends the work in one step, so an idle check never sees
    // the work ended before its result is queued.
    void completeExternalWork(std::uint64_t generation, Task result);
    int externalWorkCount() const;

    // For a host that runs this loop inside another event loop (the window's): `wakeUp` is called, from
    // whichever thread posted, whenever a task is queued, so the host stops waiting and runs a turn.
    // It must be thread-safe and must not call back into this loop. Empty: no host.
    void setWakeUp(std::function<void()> wakeUp);
    // Thread-safe: whether a posted task waits for the next turn.
    bool hasPostedTasks() const;

    // Runs posted tasks and everything due now, repeatedly, until nothing is ready. Does not wait.
    // Each turn runs the tasks queued at its start, then the due timers by fire date and then by the order
    // they were scheduled (or last had their date set). "Now" is the time at the call.
    // Returns the number of tasks and timer firings run.
    int runPending();
    // Manual clock: moves time forward by `seconds`, firing timers and delayed calls in time order,
    // and running posted tasks, on the way; the clock never passes distantFuture(), where nothing fires.
    // With the real clock, runs the loop for that long.
    void advance(double seconds);
    // Runs until no posted task is ready, no external work is pending and no timer is due now, waiting in
    // real time for external work for at most `realSeconds`. Returns false on time-out.
    bool runUntilIdle(double realSeconds = 10);
    // Real clock: runs until quit(). Blocks waiting for posts and timers.
    void run();
    void quit();

    // Told the wall time (steady clock, in seconds) of each posted task and each timer firing, once it
    // has run: for measuring the main thread. Main thread only; empty, the default, times nothing.
    using TaskObserver = std::function<void(double seconds)>;
    void setTaskObserver(TaskObserver observer);

    // Earliest fire date among valid timers, or distantFuture() when none.
    double nextFireDate() const;
    // Drops every task and timer, the task observer too, and puts back the real clock (tests call it
    // between cases).
    void reset();

    // Used by Timer.
    void timerChanged();

private:
    void removeTimer(Timer* timer);
    unsigned long long nextSequence();

    struct Impl;
    std::unique_ptr<Impl> impl_;
    friend class Timer;
};

}  // namespace platform
