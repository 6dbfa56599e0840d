#pragma once
// Timers and delayed calls that belong to one owner (a screen, or an object a screen keeps): invalidateAll()
// stops every one still waiting, and the group does so itself when it ends. The run loop keeps the timers;
// the group only remembers them. The app schedules through a group it owns, never on the run loop itself,
// so nothing it scheduled outlives its owner.

#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/RunLoop.h"

namespace platform {

class TimerGroup {
public:
    // On the main run loop, or on `loop` (a test's own).
    TimerGroup();
    explicit TimerGroup(RunLoop& loop) : loop_(loop) {}
    ~TimerGroup() { invalidateAll(); }
    TimerGroup(const TimerGroup&) = delete;
    TimerGroup& operator=(const TimerGroup&) = delete;

    // As RunLoop::after and RunLoop::scheduleTimer.
    std::shared_ptr<Timer> after(double seconds, RunLoop::Task task);
    std::shared_ptr<Timer> scheduleTimer(double interval, bool repeats, std::function<void(Timer&)> fire);
    void invalidateAll();

private:
    std::shared_ptr<Timer> keep(std::shared_ptr<Timer> timer);

    RunLoop& loop_;
    std::vector<std::weak_ptr<Timer>> timers_;
};

}  // namespace platform
