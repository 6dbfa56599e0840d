#pragma once
// The clock of a timed test: one repeating one-second timer of its own counting the seconds spent on
// question pages. It starts paused. Resuming counts a second at once, then one a second; asking a running
// clock to run keeps its rhythm, so arriving on page after page adds no time that did not pass. Stopped
// (after a successful hand-in or a confirmed exit) it counts no more and does not run again.
#include <memory>
#include <string>

#include "platform/foundation/TimerGroup.h"
#include "platform/UsingPlatform.h"

class TestClock {
public:
    explicit TestClock(RunLoop& loop);  // a test's own loop
    TestClock();                        // on the main run loop
    ~TestClock();
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    void run();
    void pause();
    // For good: the timer is invalidated.
    void stop();

    bool isRunning() const { return running_; }
    bool isStopped() const { return !timer_; }
    // Seconds counted (`totalTime`).
    long long totalTime() const { return *totalTime_; }
    // Whole minutes counted, remainder dropped, as decimal text: what every request sends as `used_time`.
    std::string usedMinutes() const;

private:
    void start();

    std::shared_ptr<long long> totalTime_ = std::make_shared<long long>(0);
    TimerGroup timers_;
    std::shared_ptr<Timer> timer_;
    bool running_ = false;
};
