#pragma once
// The thread that works on reply bodies before they reach the main thread: each request's `prepare` step
// (inflating and parsing a reply, say) runs here, one job at a time in the order queued, so a large
// reply neither holds the main thread nor stalls the HTTP worker's other transfers. It lives for the
// whole process, as the main run loop does, so a job queued by a sender that has gone still ends.
// Every sender delivers its successes through deliver().

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpSender.h"

namespace platform {

class ResponsePreparer {
public:
    using Job = std::function<void()>;

    static ResponsePreparer& shared();

    // Thread-safe. A job releases what it holds of the main thread's (callbacks) by moving it into what
    // it posts to the main loop.
    void async(Job job);

    // What a sender does with a reply for `completed`: the request's `prepare` (when set) runs on the
    // response on the preparer's thread, then `completed` gets the response on `loop`'s main thread, a
    // later turn, counted as the loop's external work until then. Thread-safe.
    static void deliver(RunLoop& loop, HttpRequest::Prepare prepare, HttpResponse response,
                        HttpSender::Completed completed);

private:
    ResponsePreparer();
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;  // guarded by mutex_
    std::thread thread_;
};

}  // namespace platform
