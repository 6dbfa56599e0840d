/*
 * Runs prepare jobs on one detached thread, which takes them from a locked list in the order
 * queued. deliver counts the work on the loop and queues a job. That job prepares the response in
 * place, then hands it to completed on the loop.
 */
#include "platform/net/ResponsePreparer.h"

#include <utility>

namespace platform {

ResponsePreparer& ResponsePreparer::shared() {
    // Never destroyed: senders on other threads may queue until the process ends.
    static auto* preparer = new ResponsePreparer();
    return *preparer;
}

ResponsePreparer::ResponsePreparer() {
    thread_ = std::thread([this] { run(); });
    thread_.detach();
}

void ResponsePreparer::async(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    // notify_one is enough, since the single worker is the only waiter.
    wake_.notify_one();
}

void ResponsePreparer::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return !jobs_.empty(); });
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

void ResponsePreparer::deliver(RunLoop& loop, HttpRequest::Prepare prepare, HttpResponse response,
                               HttpSender::Completed completed) {
    const std::uint64_t generation = loop.beginExternalWork();
    shared().async([&loop, generation, prepare = std::move(prepare), response = std::move(response),
                    completed = std::move(completed)]() mutable {
        if (prepare) prepare(response);
        loop.completeExternalWork(generation, [completed = std::move(completed), response = std::move(response)] {
            if (completed) completed(response);
        });
    });
}

}  // namespace platform
