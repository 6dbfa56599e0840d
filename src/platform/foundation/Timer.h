#pragma once
// A run-loop timer. Moving its fire date to the far future pauses it; to the far past fires it on the
// next turn. invalidate() stops it for good, releases its action, and is idempotent (also from inside
// the timer's own action). Timers belong to the main thread.
//
// A repeating timer's next fire date is its last fire date plus its interval, so late firings do not
// drift. One that fell behind by a whole interval or more (resumed from the far past, or a jump of the
// clock) fires once for the whole gap, not in a burst, and restarts its rhythm from that moment.

#include <functional>
#include <memory>

namespace platform {

class RunLoop;

class Timer : public std::enable_shared_from_this<Timer> {
public:
    // Made unscheduled; RunLoop::addTimer() (or scheduleTimer()) puts it on a loop.
    Timer(RunLoop& loop, double interval, bool repeats, std::function<void(Timer&)> fire, double fireDate);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void invalidate();
    bool isValid() const { return valid_; }
    double fireDate() const { return fireDate_; }
    void setFireDate(double date);
    double interval() const { return interval_; }
    bool repeats() const { return repeats_; }
    // Runs the timer's action now, as the loop would (a non-repeating timer becomes invalid). A repeating
    // timer keeps its schedule.
    void fire();

private:
    // The loop fires a due timer: a repeating one moves to its next date first, so its action may
    // change the date or invalidate it and that choice stands.
    void fireFromLoop(double now);
    double nextFireDateAfter(double now) const;

    RunLoop& loop_;
    double interval_;
    bool repeats_;
    std::function<void(Timer&)> action_;
    double fireDate_;
    bool valid_ = true;
    bool scheduled_ = false;
    unsigned long long sequence_ = 0;
    friend class RunLoop;
};

}  // namespace platform
