/*
 * Counts down the SMS code button's wait and tells its owner after each visible change. All state
 * lives in Core, which the object owns through a shared pointer and the repeating timer's action
 * reaches only through a weak pointer. A tap goes through beginRequest(), then requestAccepted()
 * or requestFailed(). An accepted request sets Waiting with the count at kSeconds and starts the
 * timer unless paused. pause() and resume() stop and restart ticking without touching the count.
 * The last tick or stop() moves to ReadyAgain.
 */
#include "account/SmsCodeCountdown.h"

#include "platform/foundation/Timer.h"
#include "platform/foundation/TimerGroup.h"
#include "platform/UsingPlatform.h"

struct SmsCodeCountdown::Core {
    Core() = default;
    // The loop given here hosts the timers; the default constructor leaves the TimerGroup
    // default-constructed.
    explicit Core(RunLoop& loop) : timers(loop) {}

    void changed() const {
        if (onChange) onChange();
    }

    // Resetting the pointer after invalidating matters: startTimer() refuses while `timer` is set,
    // so a stopped timer left in place would block every later start.
    void stopTimer() {
        if (timer) timer->invalidate();
        timer.reset();
    }

    // Ticks only while waiting and shown; a running timer is never started twice.
    void startTimer(const std::shared_ptr<Core>& self) {
        if (state != State::Waiting || paused || timer) return;
        // A strong capture would make a cycle from Core to timer to action and back to Core.
        // Weakly held, a tick that fires after the countdown is gone finds nothing and does
        // nothing.
        std::weak_ptr<Core> weak = self;
        timer = timers.scheduleTimer(kTickInterval, true, [weak](Timer&) {
            if (auto core = weak.lock()) core->tick();
        });
    }

    void tick() {
        const int before = count;
        count = before - 1;
        // From kSeconds = 60 the count shows 60 down to 1. The 60th tick sees before = 1, pins the
        // count at 0 and ends the timer.
        if (before < 2) {
            count = 0;
            state = State::ReadyAgain;
            stopTimer();
        }
        changed();
    }

    TimerGroup timers;
    std::function<void()> onChange;
    State state = State::Ready;
    bool requesting = false;
    bool paused = false;
    int count = 0;
    std::shared_ptr<Timer> timer;
};

SmsCodeCountdown::SmsCodeCountdown(RunLoop& loop) : core_(std::make_shared<Core>(loop)) {}

SmsCodeCountdown::SmsCodeCountdown() : core_(std::make_shared<Core>()) {}

// Invalidating here keeps the group from firing a timer whose Core is about to go.
SmsCodeCountdown::~SmsCodeCountdown() { core_->stopTimer(); }

void SmsCodeCountdown::setOnChange(std::function<void()> onChange) { core_->onChange = std::move(onChange); }

bool SmsCodeCountdown::beginRequest() {
    // Both Ready and ReadyAgain take a tap; a tap during a pending request or a running countdown
    // is refused.
    if (core_->requesting || core_->state == State::Waiting) return false;
    core_->requesting = true;
    return true;
}

void SmsCodeCountdown::requestAccepted() {
    // An accept with no pending request, such as a second accept for one request, is ignored.
    if (!core_->requesting) return;
    core_->requesting = false;
    core_->state = State::Waiting;
    core_->count = kSeconds;
    // When paused, startTimer() returns early, so the count stays at 60 until resume().
    core_->startTimer(core_);
    core_->changed();
}

// The state and title do not change here, so onChange is not called.
void SmsCodeCountdown::requestFailed() { core_->requesting = false; }

void SmsCodeCountdown::pause() {
    core_->paused = true;
    core_->stopTimer();
}

void SmsCodeCountdown::resume() {
    core_->paused = false;
    // Calling resume() twice, or outside Waiting, starts nothing extra because of startTimer()'s
    // guards.
    core_->startTimer(core_);
}

void SmsCodeCountdown::stop() {
    if (core_->state != State::Waiting) return;
    core_->stopTimer();
    core_->count = 0;
    core_->state = State::ReadyAgain;
    core_->changed();
}

SmsCodeCountdown::State SmsCodeCountdown::state() const { return core_->state; }

bool SmsCodeCountdown::isRequesting() const { return core_->requesting; }

int SmsCodeCountdown::remaining() const { return core_->state == State::Waiting ? core_->count : 0; }

std::string SmsCodeCountdown::title() const {
    switch (core_->state) {
    case State::Ready: return kReadyTitle;
    // For example, a count of 42 is shown inside the parentheses.
    case State::Waiting: return "请等待(" + std::to_string(core_->count) + ")";
    case State::ReadyAgain: return kReadyAgainTitle;
    }
    // Reached only if the state holds a value outside the three enumerators.
    return kReadyTitle;
}
