#pragma once
// Tests' hold on a task runner. A runner takes its jobs in order, so a job of the test's own put in
// behind the others is reached only once they have run (or been dropped at the runner's end), and one
// that waits holds every job after it.

#include <future>
#include <memory>

#include "platform/foundation/TaskRunner.h"

// Returns once every job posted to `runner` before the call has run or been dropped.
inline void waitForRunner(platform::TaskRunner& runner) {
    auto reached = std::make_shared<std::promise<void>>();
    std::future<void> done = reached->get_future();
    runner.post([reached] { reached->set_value(); }, {}, [reached] { reached->set_value(); });
    done.wait();
}

// From its making until release() (or its end), no job posted to the runner after it starts.
class HeldRunner {
public:
    explicit HeldRunner(platform::TaskRunner& runner) {
        runner.post([opened = opened_] { opened.wait(); });
    }
    ~HeldRunner() { release(); }
    HeldRunner(const HeldRunner&) = delete;
    HeldRunner& operator=(const HeldRunner&) = delete;

    void release() {
        if (released_) return;
        released_ = true;
        gate_.set_value();
    }

private:
    std::promise<void> gate_;
    std::shared_future<void> opened_ = gate_.get_future().share();
    bool released_ = false;
};
