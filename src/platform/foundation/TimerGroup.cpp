#include "platform/foundation/TimerGroup.h"

namespace platform {

TimerGroup::TimerGroup() : loop_(RunLoop::main()) {}

std::shared_ptr<Timer> TimerGroup::after(double seconds, RunLoop::Task task) {
    return keep(loop_.after(seconds, std::move(task)));
}

std::shared_ptr<Timer> TimerGroup::scheduleTimer(double interval, bool repeats, std::function<void(Timer&)> fire) {
    return keep(loop_.scheduleTimer(interval, repeats, std::move(fire)));
}

std::shared_ptr<Timer> TimerGroup::keep(std::shared_ptr<Timer> timer) {
    // Timers that have fired or were stopped are let go of here, so a long-lived owner keeps no list.
    std::erase_if(timers_, [](const std::weak_ptr<Timer>& weak) {
        auto live = weak.lock();
        return !live || !live->isValid();
    });
    timers_.push_back(timer);
    return timer;
}

void TimerGroup::invalidateAll() {
    auto timers = std::move(timers_);
    timers_.clear();
    for (const auto& weak : timers)
        if (auto timer = weak.lock()) timer->invalidate();
}

}  // namespace platform
