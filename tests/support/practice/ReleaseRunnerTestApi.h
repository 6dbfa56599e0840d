#pragma once
// What tests (and the main-thread benchmark) need of the release runner beyond releasing: its jobs held
// until a test lets them go, so a test can see that what a screen handed over is still alive, out of the
// main thread's hands, until its job runs; and a wait for every release handed over so far.
//
//   ReleaseRunnerTestApi::Held held;        // from now on every release waits on the runner's thread
//   ... leave the screen; what it held is still alive ...
//   held.release();                         // (also when `held` ends)
//   ReleaseRunnerTestApi::waitForReleases();

#include "practice/ReleaseRunner.h"
#include "tests/support/HeldRunner.h"

class ReleaseRunnerTestApi {
public:
    // From now on every release waits on the runner's thread, until release() (or its end).
    class Held : public HeldRunner {
    public:
        Held() : HeldRunner(ReleaseRunner::shared().runner_) {}
    };

    // Returns once every release handed over before the call has ended (or been dropped at the runner's end).
    static void waitForReleases() { waitForRunner(ReleaseRunner::shared().runner_); }
};
