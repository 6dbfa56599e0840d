#include "platform/foundation/Timer.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/RunLoop.h"

namespace platform {

namespace {
// A repeating timer never repeats faster than this, so a zero interval cannot spin the loop.
constexpr double kShortestRepeat = 0.0001;
}  // namespace

Timer::Timer(RunLoop& loop, double interval, bool repeats, std::function<void(Timer&)> fire, double fireDate)
    : loop_(loop), interval_(interval), repeats_(repeats), action_(std::move(fire)), fireDate_(fireDate) {}

void Timer::invalidate() {
    if (!valid_) return;
    // The loop may hold the last reference; keep this alive until we are done here.
    auto self = weak_from_this().lock();
    valid_ = false;
    auto action = std::move(action_);
    action_ = nullptr;
    if (scheduled_) {
        scheduled_ = false;
        loop_.removeTimer(this);
    }
}

void Timer::setFireDate(double date) {
    fireDate_ = date;
    if (valid_ && scheduled_) {
        sequence_ = loop_.nextSequence();
        loop_.timerChanged();
    }
}

void Timer::fire() {
    if (!valid_) return;
    auto self = weak_from_this().lock();
    if (repeats_) {
        // A copy, so the action may invalidate this timer (and so release action_) while it runs.
        auto action = action_;
        if (action) action(*this);
        return;
    }
    auto action = std::move(action_);
    action_ = nullptr;
    if (action) action(*this);
    invalidate();
}

void Timer::fireFromLoop(double now) {
    auto self = shared_from_this();
    if (repeats_) {
        fireDate_ = nextFireDateAfter(now);
        sequence_ = loop_.nextSequence();
    }
    fire();
}

double Timer::nextFireDateAfter(double now) const {
    const double step = std::max(interval_, kShortestRepeat);
    double next = fireDate_ + step;
    if (next <= now) next = now + step;
    if (next <= now) next = std::nextafter(now, RunLoop::distantFuture());
    return next;
}

}  // namespace platform
