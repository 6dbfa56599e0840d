#pragma once
// Timers and delayed calls that belong to one owner (a screen): invalidateAll() stops every one still
// waiting, and the group does so itself when it ends. The run loop keeps the timers; the group only
// remembers them.

#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/RunLoop.h"

namespace platform {

class TimerGroup {
public:
    TimerGroup() = default;
    ~TimerGroup() { invalidateAll(); }
    TimerGroup(const TimerGroup&) = delete;
    TimerGroup& operator=(const TimerGroup&) = delete;

    // As RunLoop::after and RunLoop::scheduleTimer on the main run loop.
    std::shared_ptr<Timer> after(double seconds, RunLoop::Task task);
    std::shared_ptr<Timer> scheduleTimer(double interval, bool repeats, std::function<void(Timer&)> fire);
    void invalidateAll();

private:
    std::shared_ptr<Timer> keep(std::shared_ptr<Timer> timer);

    std::vector<std::weak_ptr<Timer>> timers_;
};

}  // namespace platform
