/*
 * Holds one request's outcome and the continuations waiting for it, all under one mutex. Before
 * finish, continueWith queues continuations, and finish runs them in order on its own thread.
 * After finish, each new one is posted to the client's runner, or runs at once when the runner is
 * gone.
 */
#include "platform/net/ObjectStorageTask.h"

#include <cstdint>
#include <utility>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TaskRunner.h"

namespace platform {

ObjectStorageTask::ObjectStorageTask(std::weak_ptr<TaskRunner> runner) : runner_(std::move(runner)) {}

void ObjectStorageTask::continueWith(Continuation continuation) {
    if (!continuation) return;
    {
        std::lock_guard lock(mutex_);
        if (!completed_) {
            continuations_.push_back(std::move(continuation));
            return;
        }
    }
    // Needs the task to be owned by a shared_ptr; the posted job then keeps it alive until it has
    // run.
    auto self = shared_from_this();
    auto run = [self, continuation = std::move(continuation)] { continuation(*self); };
    // The client is gone and its runner with it (or ending): the task has finished, so it runs here.
    if (auto runner = runner_.lock()) runner->post(run, {}, run);
    else run();
}

void ObjectStorageTask::continueOnMain(Continuation continuation) {
    if (!continuation) return;
    RunLoop& loop = RunLoop::main();
    // Begun before the continuation is registered, so the main loop counts the work from this call
    // until completeExternalWork queues the continuation there.
    const std::uint64_t work = loop.beginExternalWork();
    continueWith([&loop, work, continuation = std::move(continuation)](const ObjectStorageTask& task) {
        loop.completeExternalWork(work,
                                  [finished = task.shared_from_this(), continuation] { continuation(*finished); });
    });
}

bool ObjectStorageTask::isCompleted() const {
    std::lock_guard lock(mutex_);
    return completed_;
}

std::optional<ObjectStorageError> ObjectStorageTask::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

int ObjectStorageTask::statusCode() const {
    std::lock_guard lock(mutex_);
    return statusCode_;
}

int ObjectStorageTask::attempts() const {
    std::lock_guard lock(mutex_);
    return attempts_;
}

void ObjectStorageTask::finish(std::optional<ObjectStorageError> error, int statusCode, int attempts) {
    std::vector<Continuation> waiting;
    {
        std::lock_guard lock(mutex_);
        // Later calls are ignored, so the first error, status and attempt count stay.
        if (completed_) return;
        completed_ = true;
        error_ = std::move(error);
        statusCode_ = statusCode;
        attempts_ = attempts;
        waiting.swap(continuations_);
    }
    // Taken out under the lock and run without it, so a continuation may call the getters or
    // continueWith without deadlocking.
    for (auto& continuation : waiting) continuation(*this);
}

}  // namespace platform
