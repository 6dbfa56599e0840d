#pragma once
// What every test that touches the app's shared state makes first: a fresh process for the case. It puts
// a manual clock on the main run loop and, when it ends, drops the loop's pending tasks and timers and
// ends every process-wide object (application, notification centre, theme, registry, services, caches,
// text measurer, keyboard, ...), so the next case starts as a new process does. Only the files of the app
// home remain. Made as a test's first member (or its fixture's base), it ends after the windows and
// screens that the test holds.

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "platform/foundation/Clock.h"
#include "platform/foundation/ProcessObjects.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/TestDeadline.h"
#include "platform/UsingPlatform.h"

class TestEnvironment {
public:
    TestEnvironment() { startProcess(); }
    ~TestEnvironment() { endProcess(); }
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    ManualClock& clock() { return *clock_; }

    // Runs the main loop until `done` holds, for work that idleness would not wait out (held on another
    // thread); the real-time bound only ends a hang.
    static bool runUntil(const std::function<bool()>& done) {
        const auto limit = TestDeadline::fromNow();
        while (!done() && std::chrono::steady_clock::now() < limit) {
            RunLoop::main().runPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // Ends this process's objects and starts a new process over the same app home (a quit and relaunch).
    // References to process-wide objects taken before do not survive it.
    void restartProcess() {
        endProcess();
        startProcess();
    }

private:
    void startProcess() {
        RunLoop::main().reset();
        ProcessObjects::clear();
        clock_ = std::make_shared<ManualClock>();
        RunLoop::main().setClock(clock_);
    }
    // Pending work goes first (it may hold screens), then the objects, then what they scheduled as they
    // ended; the real clock is back afterwards.
    static void endProcess() {
        RunLoop::main().reset();
        ProcessObjects::clear();
        RunLoop::main().reset();
    }

    std::shared_ptr<ManualClock> clock_;
};
