#include "platform/foundation/RunLoop.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

namespace platform {

namespace {
// Waits with the real clock are cut into pieces of at most this long, so a far-future timer
// never overflows a duration.
constexpr double kLongestWait = 3600.0;

std::chrono::steady_clock::duration realDuration(double seconds) {
    seconds = std::clamp(seconds, 0.0, kLongestWait);
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}
// A timer at the far future waits for a new date; it is never due, however far the clock goes.
bool isPaused(const Timer& timer) { return timer.fireDate() >= RunLoop::distantFuture(); }
}  // namespace

struct RunLoop::Impl {
    struct Entry {
        Task task;
        std::uint64_t generation;
    };

    // Shared with other threads; guarded by mutex.
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<Entry> queue;
    int externalWork = 0;
    std::uint64_t generation = 1;
    bool quitRequested = false;
    std::shared_ptr<const std::function<void()>> wakeUp;

    // Main thread only.
    std::shared_ptr<Clock> clock = std::make_shared<RealClock>();
    std::vector<std::shared_ptr<Timer>> timers;
    unsigned long long sequence = 0;
    TaskObserver taskObserver;

    // Runs one task or timer firing, timed only when someone listens.
    template <typename Run>
    void timed(Run&& run) {
        if (!taskObserver) {
            run();
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        run();
        // The task may have removed the observer.
        if (taskObserver) taskObserver(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }

    // Tells a hosting event loop that a task is queued; called outside the lock, so the host may look
    // at the queue straight away.
    void wakeHost() const {
        std::shared_ptr<const std::function<void()>> hook;
        {
            std::lock_guard lock(mutex);
            hook = wakeUp;
        }
        if (hook) (*hook)();
    }

    std::uint64_t currentGeneration() const {
        std::lock_guard lock(mutex);
        return generation;
    }

    // Takes every timer off the loop for good and hands back their actions, to be destroyed by the caller
    // once the loop is consistent again (their captures may schedule new work as they go).
    std::vector<std::function<void(Timer&)>> dropTimers() {
        std::vector<std::function<void(Timer&)>> actions;
        auto dropped = std::move(timers);
        timers.clear();
        for (auto& timer : dropped) {
            timer->valid_ = false;
            timer->scheduled_ = false;
            actions.push_back(std::move(timer->action_));
            timer->action_ = nullptr;
        }
        return actions;
    }
};

RunLoop& RunLoop::main() {
    // Never destroyed: threads still finishing at exit may post to it.
    static RunLoop* loop = new RunLoop;
    return *loop;
}

RunLoop::RunLoop() : impl_(std::make_unique<Impl>()) {}

RunLoop::~RunLoop() {
    // Timers that outlive the loop must not reach back into it.
    auto actions = impl_->dropTimers();
}

void RunLoop::setClock(std::shared_ptr<Clock> clock) {
    impl_->clock = clock ? std::move(clock) : std::make_shared<RealClock>();
    timerChanged();
}

std::shared_ptr<Clock> RunLoop::clock() const { return impl_->clock; }

ManualClock* RunLoop::manualClock() const { return dynamic_cast<ManualClock*>(impl_->clock.get()); }

double RunLoop::now() const { return impl_->clock->now(); }

void RunLoop::post(Task task) {
    if (!task) return;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->queue.push_back({std::move(task), impl_->generation});
    }
    impl_->wake.notify_all();
    impl_->wakeHost();
}

std::shared_ptr<Timer> RunLoop::after(double seconds, Task task) {
    return scheduleTimer(seconds, false, [task = std::move(task)](Timer&) {
        if (task) task();
    });
}

std::shared_ptr<Timer> RunLoop::scheduleTimer(double interval, bool repeats, std::function<void(Timer&)> fire) {
    auto timer = std::make_shared<Timer>(*this, interval, repeats, std::move(fire), now() + std::max(interval, 0.0));
    addTimer(timer);
    return timer;
}

void RunLoop::addTimer(const std::shared_ptr<Timer>& timer) {
    if (!timer || &timer->loop_ != this || !timer->valid_ || timer->scheduled_) return;
    timer->scheduled_ = true;
    timer->sequence_ = nextSequence();
    impl_->timers.push_back(timer);
    timerChanged();
}

void RunLoop::removeTimer(Timer* timer) {
    auto& timers = impl_->timers;
    auto found = std::find_if(timers.begin(), timers.end(), [timer](const auto& t) { return t.get() == timer; });
    if (found == timers.end()) return;
    auto keep = std::move(*found);
    timers.erase(found);
}

unsigned long long RunLoop::nextSequence() { return ++impl_->sequence; }

void RunLoop::timerChanged() {
    // Wakes a waiting run() so it measures its wait again.
    { std::lock_guard lock(impl_->mutex); }
    impl_->wake.notify_all();
}

std::uint64_t RunLoop::beginExternalWork() {
    std::lock_guard lock(impl_->mutex);
    ++impl_->externalWork;
    return impl_->generation;
}

void RunLoop::endExternalWork() {
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->externalWork > 0) --impl_->externalWork;
    }
    impl_->wake.notify_all();
}

void RunLoop::completeExternalWork(std::uint64_t generation, Task result) {
    {
        std::lock_guard lock(impl_->mutex);
        if (generation == impl_->generation && impl_->externalWork > 0) --impl_->externalWork;
        // A stale result is still queued: the main thread drops it, so whatever it holds is released there.
        if (result) impl_->queue.push_back({std::move(result), generation});
    }
    impl_->wake.notify_all();
    impl_->wakeHost();
}

void RunLoop::setWakeUp(std::function<void()> wakeUp) {
    std::lock_guard lock(impl_->mutex);
    impl_->wakeUp = wakeUp ? std::make_shared<const std::function<void()>>(std::move(wakeUp)) : nullptr;
}

bool RunLoop::hasPostedTasks() const {
    std::lock_guard lock(impl_->mutex);
    return !impl_->queue.empty();
}

int RunLoop::externalWorkCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->externalWork;
}

int RunLoop::runPending() {
    // "Due now" is judged against the time at the call, so a short repeating timer on the real clock
    // cannot keep this from returning.
    const double now = impl_->clock->now();
    int total = 0;
    for (;;) {
        int ran = 0;

        std::deque<Impl::Entry> batch;
        {
            std::lock_guard lock(impl_->mutex);
            batch.swap(impl_->queue);
        }
        while (!batch.empty()) {
            Impl::Entry entry = std::move(batch.front());
            batch.pop_front();
            // Checked per task: a task may reset the loop, which drops the rest of the batch.
            if (entry.generation != impl_->currentGeneration()) continue;
            impl_->timed(entry.task);
            ++ran;
        }

        std::vector<std::shared_ptr<Timer>> due;
        for (const auto& timer : impl_->timers)
            if (timer->valid_ && timer->fireDate_ <= now && !isPaused(*timer)) due.push_back(timer);
        std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
            if (a->fireDate_ != b->fireDate_) return a->fireDate_ < b->fireDate_;
            return a->sequence_ < b->sequence_;
        });
        for (const auto& timer : due) {
            // An earlier action may have invalidated it or moved its date.
            if (!timer->valid_ || !timer->scheduled_ || timer->fireDate_ > now) continue;
            impl_->timed([&] { timer->fireFromLoop(now); });
            ++ran;
        }

        if (ran == 0) break;
        total += ran;
    }
    return total;
}

void RunLoop::advance(double seconds) {
    if (!(seconds > 0)) seconds = 0;  // negative or not a number: no time passes
    if (ManualClock* manual = manualClock()) {
        // Nothing fires at the far future (a paused timer, or no timer at all), so time ends there.
        const double target = std::min(manual->now() + seconds, distantFuture());
        runPending();
        for (;;) {
            // The clock may have been replaced by a task.
            if (manualClock() != manual) return;
            const double next = nextFireDate();
            if (next > target || next >= distantFuture()) break;
            if (next > manual->now()) manual->set(next);
            runPending();
        }
        if (manual->now() < target) manual->set(target);
        runPending();
        return;
    }

    const auto deadline = std::chrono::steady_clock::now() + realDuration(seconds);
    for (;;) {
        runPending();
        const auto realNow = std::chrono::steady_clock::now();
        if (realNow >= deadline) return;
        const auto untilTimer = realDuration(nextFireDate() - now());
        std::unique_lock lock(impl_->mutex);
        impl_->wake.wait_until(lock, std::min(deadline, realNow + untilTimer), [&] { return !impl_->queue.empty(); });
    }
}

bool RunLoop::runUntilIdle(double realSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + realDuration(realSeconds);
    for (;;) {
        runPending();
        if (nextFireDate() <= now()) continue;
        std::unique_lock lock(impl_->mutex);
        if (!impl_->queue.empty()) continue;
        if (impl_->externalWork == 0) return true;
        const bool woken =
            impl_->wake.wait_until(lock, deadline, [&] { return !impl_->queue.empty() || impl_->externalWork == 0; });
        if (!woken) return false;
    }
}

void RunLoop::run() {
    for (;;) {
        runPending();
        const bool manual = manualClock() != nullptr;
        const auto untilTimer = realDuration(nextFireDate() - now());
        std::unique_lock lock(impl_->mutex);
        if (impl_->quitRequested) {
            impl_->quitRequested = false;
            return;
        }
        if (!impl_->queue.empty()) continue;
        auto ready = [&] { return !impl_->queue.empty() || impl_->quitRequested; };
        // With the manual clock only advance() moves time, so only posts and quit() can wake us.
        if (manual) impl_->wake.wait(lock, ready);
        else impl_->wake.wait_for(lock, untilTimer, ready);
    }
}

void RunLoop::quit() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->quitRequested = true;
    }
    impl_->wake.notify_all();
}

void RunLoop::setTaskObserver(TaskObserver observer) { impl_->taskObserver = std::move(observer); }

double RunLoop::nextFireDate() const {
    double earliest = distantFuture();
    for (const auto& timer : impl_->timers)
        if (timer->valid_) earliest = std::min(earliest, timer->fireDate_);
    return earliest;
}

void RunLoop::reset() {
    {
        std::lock_guard lock(impl_->mutex);
        ++impl_->generation;
        impl_->externalWork = 0;
        impl_->quitRequested = false;
    }
    // What we drop may schedule more as it is destroyed; drop that too, a few rounds at most.
    for (int round = 0; round < 8; ++round) {
        std::deque<Impl::Entry> tasks;
        {
            std::lock_guard lock(impl_->mutex);
            tasks.swap(impl_->queue);
        }
        auto actions = impl_->dropTimers();
        if (tasks.empty() && actions.empty()) break;
    }
    impl_->clock = std::make_shared<RealClock>();
    impl_->taskObserver = nullptr;
}

}  // namespace platform
