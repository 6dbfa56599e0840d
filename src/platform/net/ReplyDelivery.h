#pragma once
// The one way every HttpSender (HttpClient, the tests' HttpStandIn, the benchmarks' senders) hands an
// exchange's outcome to the main thread.
// The outcome goes through the runner the request names in `prepareOn`, else through the replies' queue
// (the process's "replies" runner): there a reply for `completed` goes through the request's `prepare`
// step, off the main thread, so the main thread takes only its product; a failure passes through as it
// is. The outcome then runs on a later turn of the loop, which counts the exchange as its external work
// until the outcome is queued. Outcomes that go through one runner are queued in the order handed over.
// A prepare step that throws fails its request with an HttpError (Kind::Other) that says what it threw,
// and the runner goes on. An outcome whose runner has ended before its turn (the process's end, or the
// end of the owner of `prepareOn`) fails its request as well, with an HttpError that says so; either way
// the loop's external work ends.
// What the outcome holds (the callbacks) is only released on the loop's thread; `prepare` is released on
// the runner (or where its job was dropped), so it holds nothing of the main thread's.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TaskRunner.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResult.h"
#include "platform/net/HttpSender.h"

namespace platform {

class ReplyDelivery {
public:
    // Runs on the loop's thread with the outcome.
    using Outcome = std::function<void(HttpResult result)>;
    // Called once the outcome is queued on the loop, on the thread that queued it.
    using Queued = std::function<void()>;

    // The runner `request`'s outcome goes through: its prepareOn, else the replies' queue, which ends with
    // the process's other objects (ProcessObjects). Main thread.
    static std::shared_ptr<TaskRunner> runnerFor(const HttpRequest& request);

    // Hands `result` over for the exchange counted as `loop`'s external work `work`. Thread-safe.
    static void deliver(RunLoop& loop, std::uint64_t work, const std::shared_ptr<TaskRunner>& runner,
                        HttpRequest::Prepare prepare, HttpResult result, Outcome outcome, Queued queued = {});
    // For a sender that has the whole outcome on the main thread at once (a stand-in): counts it as the
    // loop's external work from now, delivers it as above and calls exactly one of the callbacks. Main thread.
    static void answer(RunLoop& loop, const HttpRequest& request, HttpResult result, HttpSender::Completed completed,
                       HttpSender::Failed failed);
    // The outcome that calls `completed` with a reply, `failed` with an error.
    static Outcome outcomeOf(HttpSender::Completed completed, HttpSender::Failed failed);
};

}  // namespace platform
