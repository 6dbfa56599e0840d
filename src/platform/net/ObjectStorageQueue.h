#pragma once
// The object-storage client's own serial queue: one worker thread that runs jobs in order. Transfers,
// signing and continuations all run here, never on the main thread.
// Stopping cancels what is under way (cancelled() turns true, pause() wakes), lets the remaining jobs run
// (they see the cancellation and finish quickly) and then ends the thread.

#include <functional>
#include <memory>

namespace platform {

class ObjectStorageQueue {
public:
    using Job = std::function<void()>;

    ObjectStorageQueue();
    // Stops and waits for the thread, unless called on the queue itself (the thread then ends on its own).
    ~ObjectStorageQueue();
    ObjectStorageQueue(const ObjectStorageQueue&) = delete;
    ObjectStorageQueue& operator=(const ObjectStorageQueue&) = delete;

    void async(Job job);
    bool isCurrent() const;
    bool cancelled() const;
    // Waits on the queue's thread; returns false at once when the queue is cancelled meanwhile.
    bool pause(double seconds);

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace platform
