#include "platform/foundation/TaskRunner.h"

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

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

void tellDropped(std::deque<Work>& works) {
    for (Work& work : works)
        if (work.dropped) work.dropped();
    works.clear();
}

}  // namespace

struct TaskRunner::State {
    explicit State(std::string name) : name(std::move(name)) {}

    const std::string name;
    mutable std::mutex mutex;
    mutable std::condition_variable wake;
    std::deque<Work> works;  // guarded by mutex
    bool stopping = false;   // guarded by mutex
    bool running = false;    // guarded by mutex: a job is under way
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
                if (stopping) return;
                work = std::move(works.front());
                works.pop_front();
                running = true;
            }
            perform(work);
        }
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
};

TaskRunner::TaskRunner(std::string name) : state_(std::make_shared<State>(std::move(name))) {
    // The thread keeps the state alive, so a runner stopped from its own thread stays sound.
    state_->thread = std::thread([state = state_] { state->run(); });
    state_->threadId = state_->thread.get_id();
}

TaskRunner::~TaskRunner() { stop(); }

void TaskRunner::post(Job job, Failed failed, Job dropped) {
    std::unique_lock lock(state_->mutex);
    if (state_->stopping) {
        lock.unlock();
        if (dropped) dropped();
        return;
    }
    state_->works.push_back(Work{std::move(job), std::move(failed), std::move(dropped)});
    lock.unlock();
    state_->wake.notify_all();
}

void TaskRunner::stop() {
    std::deque<Work> waiting;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->stopping) return;
        state_->stopping = true;
        waiting.swap(state_->works);
    }
    state_->wake.notify_all();
    tellDropped(waiting);
    if (isCurrent()) state_->thread.detach();
    else state_->thread.join();
}

const std::string& TaskRunner::name() const { return state_->name; }

bool TaskRunner::isCurrent() const { return std::this_thread::get_id() == state_->threadId; }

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
