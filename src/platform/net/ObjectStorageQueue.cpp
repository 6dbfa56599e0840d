/*
 * Runs jobs one at a time on a single worker thread started by the constructor, with all shared
 * data in a State that the worker also holds. async appends a job under the mutex and wakes the
 * worker. The destructor sets stopping, which turns cancelled() true and ends any pause(), and the
 * worker then drains the list before it returns.
 */
#include "platform/net/ObjectStorageQueue.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace platform {

struct ObjectStorageQueue::State {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool stopping = false;
    std::thread::id threadId;
    std::thread thread;
};

ObjectStorageQueue::ObjectStorageQueue() : state_(std::make_shared<State>()) {
    // The worker keeps the state alive, so a queue destroyed from its own thread stays sound.
    state_->thread = std::thread([state = state_] {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(state->mutex);
                state->wake.wait(lock, [&] { return state->stopping || !state->jobs.empty(); });
                // The list can be empty here only once stopping is set, so every job queued before
                // the stop still runs before the thread ends.
                if (state->jobs.empty()) return;
                job = std::move(state->jobs.front());
                state->jobs.pop_front();
            }
            job();
        }
    });
    state_->threadId = state_->thread.get_id();
}

ObjectStorageQueue::~ObjectStorageQueue() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->wake.notify_all();
    // Joining from the worker itself would never return. Detached, the worker finishes on its own
    // and keeps State alive through its copy.
    if (isCurrent()) state_->thread.detach();
    else state_->thread.join();
}

void ObjectStorageQueue::async(Job job) {
    {
        std::lock_guard lock(state_->mutex);
        state_->jobs.push_back(std::move(job));
    }
    state_->wake.notify_all();
}

bool ObjectStorageQueue::isCurrent() const { return std::this_thread::get_id() == state_->threadId; }

bool ObjectStorageQueue::cancelled() const {
    std::lock_guard lock(state_->mutex);
    return state_->stopping;
}

bool ObjectStorageQueue::pause(double seconds) {
    std::unique_lock lock(state_->mutex);
    // A wake from async does not end the wait early, because the predicate looks only at stopping.
    // The result is true only when the full time passed without a stop.
    return !state_->wake.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return state_->stopping; });
}

}  // namespace platform
