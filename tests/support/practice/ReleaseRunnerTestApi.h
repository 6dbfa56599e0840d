#pragma once
// What tests (and the main-thread benchmark) need of the release runner beyond releasing: its jobs held
// until a test lets them go, so a test can see that what a screen handed over is still alive, out of the
// main thread's hands, until its job runs; and a wait for every release handed over so far.
//
//   ReleaseRunnerTestApi::Held held;        // from now on every release waits on the runner's thread
//   ... leave the screen; what it held is still alive ...
//   held.release();                         // (also when `held` ends)
//   ReleaseRunnerTestApi::waitForReleases();

#include <future>

#include "practice/ReleaseRunner.h"

class ReleaseRunnerTestApi {
public:
    class Held {
    public:
        // A job that waits for release(): the runner takes its jobs in order, so every later one waits too.
        Held() {
            ReleaseRunner::shared().runner_.post([opened = opened_] { opened.wait(); });
        }
        ~Held() { release(); }
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;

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

    // Returns once every release handed over before the call has ended (or been dropped at the runner's end).
    static void waitForReleases() {
        auto done = std::make_shared<std::promise<void>>();
        std::future<void> ended = done->get_future();
        ReleaseRunner::shared().runner_.post([done] { done->set_value(); }, {}, [done] { done->set_value(); });
        ended.wait();
    }
};
