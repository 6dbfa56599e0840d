#pragma once
// A pending object-storage request. Continuations run on the client's runner once the request has
// finished (posted there when it has already finished); a request the client's end cancelled before it
// began finishes, and runs its continuations, on the thread that ended the client, and one added once the
// client has gone runs at once. continueOnMain hands one to the main run loop.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/net/ObjectStorageError.h"

namespace platform {

class TaskRunner;

class ObjectStorageTask : public std::enable_shared_from_this<ObjectStorageTask> {
public:
    using Continuation = std::function<void(const ObjectStorageTask&)>;

    explicit ObjectStorageTask(std::weak_ptr<TaskRunner> runner);

    void continueWith(Continuation continuation);
    // Runs on the main run loop once the request has finished, never inside this call. Counted as work
    // for the main thread meanwhile, so waiting for the loop to be idle waits for it.
    void continueOnMain(Continuation continuation);

    bool isCompleted() const;
    // Set when the request failed; empty after success.
    std::optional<ObjectStorageError> error() const;
    // HTTP status of the last answer (0 when none came).
    int statusCode() const;
    // Number of requests sent, retries included.
    int attempts() const;

    // Called by the client when the request ends; runs the waiting continuations. The first call counts.
    void finish(std::optional<ObjectStorageError> error, int statusCode, int attempts);

private:
    std::weak_ptr<TaskRunner> runner_;
    mutable std::mutex mutex_;
    bool completed_ = false;
    std::optional<ObjectStorageError> error_;
    int statusCode_ = 0;
    int attempts_ = 0;
    std::vector<Continuation> continuations_;
};

}  // namespace platform
