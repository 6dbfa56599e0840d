#include "platform/net/ObjectStorageTask.h"

#include <cstdint>
#include <utility>

#include "platform/foundation/RunLoop.h"
#include "platform/net/ObjectStorageQueue.h"

namespace platform {

ObjectStorageTask::ObjectStorageTask(std::weak_ptr<ObjectStorageQueue> queue) : queue_(std::move(queue)) {}

void ObjectStorageTask::continueWith(Continuation continuation) {
    if (!continuation) return;
    {
        std::lock_guard lock(mutex_);
        if (!completed_) {
            continuations_.push_back(std::move(continuation));
            return;
        }
    }
    if (auto queue = queue_.lock()) {
        queue->async([self = shared_from_this(), continuation = std::move(continuation)] { continuation(*self); });
    } else {
        // The client is gone and its queue with it; the task has finished, so run the continuation here.
        continuation(*this);
    }
}

void ObjectStorageTask::continueOnMain(Continuation continuation) {
    if (!continuation) return;
    RunLoop& loop = RunLoop::main();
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
        if (completed_) return;
        completed_ = true;
        error_ = std::move(error);
        statusCode_ = statusCode;
        attempts_ = attempts;
        waiting.swap(continuations_);
    }
    for (auto& continuation : waiting) continuation(*this);
}

}  // namespace platform
