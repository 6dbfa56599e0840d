#pragma once
// The main thread's run loop: a queue of posted tasks, delayed calls and timers, read against a Clock.
// Other threads hand results to the main thread with post(), which is the only thread-safe operation.
// A task never runs inside the call that scheduled it.

#include <functional>
#include <memory>

#include "platform/foundation/Clock.h"

class Timer;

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

    // Thread-safe: queues a task for the next turn of the loop.
    void post(Task task);
    // A task run once when `seconds` have passed on the clock. The returned timer can cancel it.
    std::shared_ptr<Timer> after(double seconds, Task task);
    // A timer that first fires after `interval`, then every `interval` when repeating.
    std::shared_ptr<Timer> scheduleTimer(double interval, bool repeats, std::function<void(Timer&)> fire);

    // Work that another thread is doing for the main thread (an HTTP exchange): counted so that
    // waiting for idleness also waits for its result to be posted. Thread-safe.
    void beginExternalWork();
    void endExternalWork();
    int externalWorkCount() const;

    // Runs posted tasks and everything due now, repeatedly, until nothing is ready. Does not wait.
    // Returns the number of tasks and timer firings run.
    int runPending();
    // Manual clock: moves time forward by `seconds`, firing timers and delayed calls in time order,
    // and running posted tasks, on the way. With the real clock, runs the loop for that long.
    void advance(double seconds);
    // Runs until no posted task is ready, no external work is pending and no timer is due now, waiting in
    // real time for external work for at most `realSeconds`. Returns false on time-out.
    bool runUntilIdle(double realSeconds = 10);
    // Real clock: runs until quit(). Blocks waiting for posts and timers.
    void run();
    void quit();

    // Earliest fire date among valid timers, or distantFuture() when none.
    double nextFireDate() const;
    // Drops every task and timer and puts back the real clock (tests call it between cases).
    void reset();

    // Used by Timer.
    void timerChanged();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    friend class Timer;
};

// A main-run-loop timer. Moving its fire date to the far future pauses it; to the far past fires it on
// the next turn. invalidate() stops it for good; it is idempotent.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    Timer(RunLoop& loop, double interval, bool repeats, std::function<void(Timer&)> fire, double fireDate);
    void invalidate();
    bool isValid() const { return valid_; }
    double fireDate() const { return fireDate_; }
    void setFireDate(double date);
    double interval() const { return interval_; }
    bool repeats() const { return repeats_; }
    // Runs the timer's action now, as the loop would (a non-repeating timer becomes invalid).
    void fire();

private:
    RunLoop& loop_;
    double interval_;
    bool repeats_;
    std::function<void(Timer&)> action_;
    double fireDate_;
    bool valid_ = true;
    unsigned long long sequence_ = 0;
    friend class RunLoop;
};
