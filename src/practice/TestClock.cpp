#include "practice/TestClock.h"

#include "platform/foundation/Timer.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr double kTick = 1.0;

}  // namespace

TestClock::TestClock(RunLoop& loop) : timers_(loop) { start(); }

TestClock::TestClock() { start(); }

void TestClock::start() {
    // The tick holds the count, not the clock, so a tick never reaches a clock that is gone.
    timer_ = timers_.scheduleTimer(kTick, true, [total = totalTime_](Timer&) { ++*total; });
    timer_->setFireDate(RunLoop::distantFuture());
}

TestClock::~TestClock() { stop(); }

void TestClock::run() {
    if (!timer_ || running_) return;
    running_ = true;
    timer_->setFireDate(RunLoop::distantPast());
}

void TestClock::pause() {
    if (!timer_) return;
    running_ = false;
    timer_->setFireDate(RunLoop::distantFuture());
}

void TestClock::stop() {
    if (!timer_) return;
    timer_->invalidate();
    timer_.reset();
    running_ = false;
}

std::string TestClock::usedMinutes() const { return std::to_string(*totalTime_ / 60); }
