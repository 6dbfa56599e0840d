/*
 * Covers a runner that executes posted jobs one at a time on its own named thread. post takes a
 * job plus optional failure and drop handlers. stop takes the queued jobs, calls the constructor's
 * wake-up function, waits for the job under way and tells each queued job's drop handler; later
 * posts are dropped at once on the posting thread. Exceptions from jobs and handlers go to Log's
 * sink and do not end the runner. Gate holds a job on the runner so a test can act while that job
 * is under way.
 */
#include "platform/foundation/TaskRunner.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/UsingPlatform.h"

namespace {

// A job that waits on the runner until the test lets it go.
struct Gate {
    // Set by the job when it starts, so the test knows the runner thread is inside it.
    std::promise<void> entered;
    std::promise<void> open;
    // Shared so the job can wait on it while the test keeps open to release it.
    std::shared_future<void> opened = open.get_future().share();

    // Each Gate's job may run only once: a second run would set entered twice, which std::promise
    // rejects.
    TaskRunner::Job job() {
        return [this] {
            entered.set_value();
            opened.wait();
        };
    }
};

TEST(TaskRunnerTest, JobsRunInOrderOnOneNamedThread) {
    std::vector<int> order;
    std::thread::id first;
    std::string threadName;
    bool sameThread = true;
    {
        TaskRunner runner("quillora-test");
        // Jobs run in order, so once the done job has run, all fifty before it have too.
        for (int i = 0; i < 50; ++i)
            runner.post([&, i] {
                if (i == 0) {
                    first = std::this_thread::get_id();
                    // Sixteen bytes is the Linux limit for a thread name including its terminator;
                    // "quillora-test" has 13 characters and fits.
                    char name[16] = {};
                    pthread_getname_np(pthread_self(), name, sizeof name);
                    threadName = name;
                }
                sameThread = sameThread && std::this_thread::get_id() == first;
                order.push_back(i);
            });
        std::promise<void> done;
        runner.post([&] { done.set_value(); });
        done.get_future().wait();
    }
    // The runner was destroyed at the closing brace, so its thread has ended before order and
    // sameThread are read.
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    EXPECT_TRUE(sameThread);
    EXPECT_NE(first, std::this_thread::get_id());
    EXPECT_EQ(threadName, "quillora-test");
}

TEST(TaskRunnerTest, StoppingWaitsForTheJobUnderWayAndDropsTheRestAndWhatComesLater) {
    Gate gate;
    std::atomic<int> ran{0};
    std::atomic<int> dropped{0};
    std::promise<void> stopping;
    auto runner = std::make_unique<TaskRunner>("stopping", [&] { stopping.set_value(); });
    runner->post(gate.job());
    for (int i = 0; i < 3; ++i) runner->post([&] { ++ran; }, {}, [&] { ++dropped; });
    gate.entered.get_future().wait();
    // The count is four: the gated job under way and the three waiting ones.
    EXPECT_EQ(runner->unfinished(), 4u);

    // stop runs on another thread because it blocks until the gated job returns.
    auto stopped = std::async(std::launch::async, [&] { runner->stop(); });
    // The stop has taken the waiting jobs (its wake-up comes after); the job under way holds it until it
    // returns.
    stopping.get_future().wait();
    // Not returning within 50 ms shows stop is waiting for the job under way.
    EXPECT_EQ(stopped.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    gate.open.set_value();
    stopped.wait();
    EXPECT_EQ(ran.load(), 0);
    // None of the waiting jobs ran, and each drop handler was called once.
    EXPECT_EQ(dropped.load(), 3);
    EXPECT_TRUE(runner->stopping());

    // After stop, post calls the drop handler at once instead of queuing the job.
    runner->post([&] { ++ran; }, {}, [&] { ++dropped; });
    EXPECT_EQ(ran.load(), 0);
    EXPECT_EQ(dropped.load(), 4);
    runner.reset();
}

// The owner's destruction beside stopAll(): whichever call comes second still returns only once the
// thread has ended, so nothing the job uses is destroyed under it.
TEST(TaskRunnerTest, ASecondStopReturnsOnlyOnceTheThreadHasEnded) {
    Gate gate;
    std::promise<void> firstStopping;
    std::atomic<bool> jobReturned{false};
    auto runner = std::make_unique<TaskRunner>("stopped-twice", [&] { firstStopping.set_value(); });
    runner->post([&, job = gate.job()] {
        job();
        jobReturned = true;
    });
    gate.entered.get_future().wait();

    auto first = std::async(std::launch::async, [&] { runner->stop(); });
    firstStopping.get_future().wait();
    // Destroying the runner is the second stop; it must also wait for the gated job.
    auto second = std::async(std::launch::async, [&] {
        runner.reset();
        return jobReturned.load();
    });
    EXPECT_EQ(second.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout)
        << "the job under way holds the second stop too";
    gate.open.set_value();
    // jobReturned, read after reset returns, shows the thread ended before the second stop came
    // back.
    EXPECT_TRUE(second.get());
    first.wait();
}

TEST(TaskRunnerTest, ADropHandlerThatThrowsIsLoggedAndTheOthersAreStillTold) {
    std::vector<std::string> logged;
    std::mutex loggedMutex;
    // The sink is called from the runner thread as well as this one, hence the mutex.
    Log::setSink([&](const std::string& line) {
        std::lock_guard lock(loggedMutex);
        logged.push_back(line);
    });
    Gate gate;
    std::promise<void> stopping;
    std::atomic<int> told{0};
    {
        TaskRunner runner("dropping", [&] { stopping.set_value(); });
        runner.post(gate.job());
        // This drop handler throws; the next one must still be called.
        runner.post([] {}, {}, [] { throw std::runtime_error("no listener"); });
        runner.post([] {}, {}, [&] { ++told; });
        gate.entered.get_future().wait();
        auto stopped = std::async(std::launch::async, [&] { runner.stop(); });
        // The waiting jobs are taken before the wake-up; what runs now is only the job under way.
        stopping.get_future().wait();
        gate.open.set_value();
        stopped.get();
        // Dropped at once on the posting thread, and a throw there is caught too.
        runner.post([] {}, {}, [] { throw 7; });
        runner.post([] {}, {}, [&] { ++told; });
    }
    // Restores the default sink before the captured vector goes out of scope.
    Log::reset();
    EXPECT_EQ(told.load(), 2);
    // Two lines: the runtime_error with the runner's name, and the int thrown on the posting
    // thread, logged as an exception of unknown type.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("dropping"), std::string::npos);
    EXPECT_NE(logged[0].find("no listener"), std::string::npos);
    EXPECT_NE(logged[1].find("an exception of unknown type"), std::string::npos);
}

TEST(TaskRunnerTest, AJobThatThrowsFailsForItsRequesterIsLoggedAndTheRunnerGoesOn) {
    std::vector<std::string> logged;
    std::mutex loggedMutex;
    Log::setSink([&](const std::string& line) {
        std::lock_guard lock(loggedMutex);
        logged.push_back(line);
    });
    std::vector<std::string> failures;
    std::promise<void> after;
    {
        TaskRunner runner("throwing");
        // The failure handler receives the exception's message, or "an exception of unknown type"
        // for a throw that is not a std::exception.
        runner.post([] { throw std::runtime_error("no room"); },
                    [&](const std::string& what) { failures.push_back(what); });
        runner.post([] { throw 7; }, [&](const std::string& what) { failures.push_back(what); });
        // A failure handler that throws too is logged, not fatal.
        runner.post([] { throw std::logic_error("first"); },
                    [](const std::string&) { throw std::logic_error("second"); });
        // Jobs run in order, so this one shows the runner carried on past the three that threw.
        runner.post([&] { after.set_value(); });
        after.get_future().wait();
    }
    Log::reset();
    EXPECT_EQ(failures, (std::vector<std::string>{"no room", "an exception of unknown type"}));
    // Four lines: one per throwing job and one for the failure handler's own throw, which is
    // logged last.
    ASSERT_EQ(logged.size(), 4u);
    EXPECT_NE(logged[0].find("throwing"), std::string::npos);
    EXPECT_NE(logged[0].find("no room"), std::string::npos);
    EXPECT_NE(logged[3].find("second"), std::string::npos);
}

TEST(TaskRunnerTest, AJobMayEndItsOwnRunner) {
    // A shared_ptr lets the job drop the last owner from the runner's own thread.
    auto runner = std::make_shared<TaskRunner>("self-ending");
    std::promise<void> queued;
    std::promise<void> ended;
    std::atomic<int> dropped{0};
    runner->post([&] {
        // Waits until the second job is queued, so the reset finds it waiting and drops it.
        queued.get_future().wait();
        runner.reset();
        ended.set_value();
    });
    runner->post([] {}, {}, [&] { ++dropped; });
    queued.set_value();
    ended.get_future().wait();
    EXPECT_EQ(dropped.load(), 1);
}

TEST(TaskRunnerTest, PauseReturnsFalseAsSoonAsTheRunnerStops) {
    TaskRunner runner("pausing");
    // With nothing stopping it, pause waits the full 0.01 s and returns true.
    EXPECT_TRUE(runner.pause(0.01));
    std::promise<bool> paused;
    std::promise<void> started;
    runner.post([&] {
        started.set_value();
        // This would wait 600 s, but stop ends the wait early and pause returns false.
        paused.set_value(runner.pause(600));
    });
    started.get_future().wait();
    auto result = paused.get_future();
    runner.stop();
    EXPECT_FALSE(result.get());
}

// A job that waits on something of its own (the HTTP loop's poll) is woken by the runner's wake-up as it
// stops; stopAll() ends every runner not yet ended, as main() does before the static objects go: it
// waits for the jobs under way and drops what they had not begun.
TEST(TaskRunnerTest, StoppingWakesAJobWaitingOnItsOwnAndStopAllEndsEveryRunner) {
    std::promise<void> woken;
    std::shared_future<void> wokenUp = woken.get_future().share();
    std::atomic<int> wakeUps{0};
    auto waiting = std::make_unique<TaskRunner>("own-wait", [&] {
        // Counts wake-ups; only the first sets woken, since a second set_value would throw.
        if (++wakeUps == 1) woken.set_value();
    });
    std::promise<void> started;
    waiting->post([&, wokenUp] {
        started.set_value();
        wokenUp.wait();
    });
    started.get_future().wait();

    Gate gate;
    std::promise<void> busyStopping;
    TaskRunner busy("busy", [&] { busyStopping.set_value(); });
    std::atomic<int> ran{0};
    std::atomic<int> dropped{0};
    busy.post(gate.job());
    busy.post([&] { ++ran; }, {}, [&] { ++dropped; });
    gate.entered.get_future().wait();

    // stopAll stops both runners and blocks on busy's gated job.
    auto stopped = std::async(std::launch::async, [] { TaskRunner::stopAll(); });
    busyStopping.get_future().wait();
    EXPECT_EQ(stopped.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout)
        << "the job under way holds it";
    gate.open.set_value();
    stopped.wait();
    // The waiting runner was stopped too, and its job was released by the wake-up.
    EXPECT_TRUE(waiting->stopping());
    EXPECT_EQ(ran.load(), 0);
    EXPECT_EQ(dropped.load(), 1);
    waiting.reset();
    // Destroying a runner that is already stopped does not call the wake-up again.
    EXPECT_EQ(wakeUps.load(), 1) << "once, by the first stop";
}

}  // namespace
