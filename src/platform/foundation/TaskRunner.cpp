#include "platform/foundation/TaskRunner.h"

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/foundation/Log.h"

namespace platform {

namespace {

struct Work {
    TaskRunner::Job job;
    TaskRunner::Failed failed;
    TaskRunner::Job dropped;
};

std::string whatWasThrown(const std::exception_ptr& thrown) {
    try {
        std::rethrow_exception(thrown);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}

// A drop handler that throws is logged like a failed job: the others are still told, and nothing escapes
// the runner's end (a destructor).
void tellDropped(const std::string& name, const TaskRunner::Job& dropped) {
    if (!dropped) return;
    try {
        dropped();
    } catch (...) {
        Log::error("task runner " + name + ": a drop handler threw: " + whatWasThrown(std::current_exception()));
    }
}

// The runners not yet ended, for stopAll(). Never destroyed: runners end as late as the end of main().
template <typename State>
struct Running {
    std::mutex mutex;
    std::vector<std::weak_ptr<State>> states;  // guarded by mutex

    static Running& process() {
        static auto* running = new Running;
        return *running;
    }
    void add(const std::shared_ptr<State>& state) {
        std::lock_guard lock(mutex);
        std::erase_if(states, [](const std::weak_ptr<State>& weak) { return weak.expired(); });
        states.push_back(state);
    }
    std::vector<std::shared_ptr<State>> take() {
        std::vector<std::shared_ptr<State>> alive;
        std::lock_guard lock(mutex);
        for (const auto& weak : states)
            if (auto state = weak.lock()) alive.push_back(std::move(state));
        states.clear();
        return alive;
    }
};

}  // namespace

struct TaskRunner::State {
    State(std::string name, Job wakeUp) : name(std::move(name)), wakeUp(std::move(wakeUp)) {}

    const std::string name;
    const Job wakeUp;  // the job under way, when it waits on something of its own
    mutable std::mutex mutex;
    mutable std::condition_variable wake;
    std::condition_variable endedChanged;
    std::deque<Work> works;  // guarded by mutex
    bool stopping = false;   // guarded by mutex
    bool running = false;    // guarded by mutex: a job is under way
    // Guarded by mutex: the thread has been joined, or, left to end on its own, has returned from run().
    // A stop() beside the first returns only once it holds.
    bool ended = false;
    std::thread::id stopper;    // guarded by mutex: the thread of the first stop()
    bool endsOnItsOwn = false;  // only on the runner's thread: a job stopped it, so nobody joins it
    std::thread thread;
    std::thread::id threadId;

    void run() {
        pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
        for (;;) {
            Work work;
            {
                std::unique_lock lock(mutex);
                running = false;
                wake.wait(lock, [this] { return stopping || !works.empty(); });
                if (stopping) break;
                work = std::move(works.front());
                works.pop_front();
                running = true;
            }
            perform(work);
        }
        if (endsOnItsOwn) markEnded();
    }

    void perform(Work& work) const {
        std::exception_ptr thrown;
        try {
            work.job();
        } catch (...) {
            thrown = std::current_exception();
        }
        // Released here, off the lock: what the job held ends with it, on this thread.
        work.job = nullptr;
        if (!thrown) return;
        const std::string what = whatWasThrown(thrown);
        Log::error("task runner " + name + ": a job failed: " + what);
        if (!work.failed) return;
        try {
            work.failed(what);
        } catch (...) {
            Log::error("task runner " + name +
                       ": a job's failure handler threw: " + whatWasThrown(std::current_exception()));
        }
    }

    bool isCurrent() const { return std::this_thread::get_id() == threadId; }

    void stop() {
        std::deque<Work> waiting;
        {
            std::unique_lock lock(mutex);
            if (stopping) {
                // Another call is ending the thread. The thread itself cannot wait for that, nor can the
                // first caller's thread, reached again through a drop handler before it joins.
                if (!isCurrent() && std::this_thread::get_id() != stopper)
                    endedChanged.wait(lock, [this] { return ended; });
                return;
            }
            stopping = true;
            stopper = std::this_thread::get_id();
            waiting.swap(works);
        }
        wake.notify_all();
        if (wakeUp) wakeUp();
        for (const Work& work : waiting) tellDropped(name, work.dropped);
        if (isCurrent()) {
            endsOnItsOwn = true;
            thread.detach();
            return;
        }
        thread.join();
        markEnded();
    }

    void markEnded() {
        {
            std::lock_guard lock(mutex);
            ended = true;
        }
        endedChanged.notify_all();
    }
};

TaskRunner::TaskRunner(std::string name, Job wake) : state_(std::make_shared<State>(std::move(name), std::move(wake))) {
    // The thread keeps the state alive, so a runner stopped from its own thread stays sound.
    state_->thread = std::thread([state = state_] { state->run(); });
    state_->threadId = state_->thread.get_id();
    Running<State>::process().add(state_);
}

TaskRunner::~TaskRunner() { stop(); }

void TaskRunner::post(Job job, Failed failed, Job dropped) {
    std::unique_lock lock(state_->mutex);
    if (state_->stopping) {
        lock.unlock();
        tellDropped(state_->name, dropped);
        return;
    }
    state_->works.push_back(Work{std::move(job), std::move(failed), std::move(dropped)});
    lock.unlock();
    state_->wake.notify_all();
}

void TaskRunner::stop() { state_->stop(); }

void TaskRunner::stopAll() {
    for (const auto& state : Running<State>::process().take()) state->stop();
}

const std::string& TaskRunner::name() const { return state_->name; }

bool TaskRunner::isCurrent() const { return state_->isCurrent(); }

bool TaskRunner::stopping() const {
    std::lock_guard lock(state_->mutex);
    return state_->stopping;
}

bool TaskRunner::pause(double seconds) const {
    std::unique_lock lock(state_->mutex);
    return !state_->wake.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return state_->stopping; });
}

std::size_t TaskRunner::unfinished() const {
    std::lock_guard lock(state_->mutex);
    return state_->works.size() + (state_->running ? 1 : 0);
}

}  // namespace platform
