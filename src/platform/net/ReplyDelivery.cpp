/*
 * Hands one HTTP outcome from any thread to the main run loop through a TaskRunner. deliver wraps
 * it in a shared Delivery and posts three handlers. The job runs prepare on a reply, the failure
 * handler takes what a throwing prepare left, and the drop handler covers a runner that has ended.
 * Each handler ends in Delivery::finish, which completes the loop's external work with the
 * callbacks and acts only once.
 */
#include "platform/net/ReplyDelivery.h"

#include <string>
#include <utility>

#include "platform/foundation/ProcessObjects.h"

namespace platform {

namespace {

// The replies' queue. Senders keep what they took of it; once it has ended their outcomes fail there.
struct RepliesQueue {
    std::shared_ptr<TaskRunner> runner = std::make_shared<TaskRunner>("replies");
    // Stopping the runner when the process's objects end is what sends still-queued outcomes to
    // their drop handler.
    ~RepliesQueue() { runner->stop(); }
};

HttpError failure(std::string message) {
    HttpError error;
    error.kind = HttpError::Kind::Other;
    error.message = std::move(message);
    return error;
}

// One outcome on its way. Its runner runs exactly one of: the job, the job's failure, the drop.
struct Delivery {
    Delivery(RunLoop& loop, std::uint64_t work, HttpRequest::Prepare prepare, HttpResult result,
             ReplyDelivery::Outcome outcome, ReplyDelivery::Queued queued)
        : loop(loop), work(work), prepare(std::move(prepare)), result(std::move(result)), outcome(std::move(outcome)),
          queued(std::move(queued)) {}

    RunLoop& loop;
    const std::uint64_t work;
    HttpRequest::Prepare prepare;
    HttpResult result;
    ReplyDelivery::Outcome outcome;
    ReplyDelivery::Queued queued;
    // Lets only the first of the three handlers complete the work and queue the callbacks.
    bool finished = false;

    void prepareAndFinish() {
        if (auto* response = std::get_if<HttpResponse>(&result); response && prepare) prepare(*response);
        // Cleared as soon as it has run, so what prepare holds is released on the runner thread.
        prepare = nullptr;
        finish(std::move(result));
    }

    void finish(HttpResult final) {
        if (finished) return;
        finished = true;
        loop.completeExternalWork(work,
                                  [outcome = std::exchange(outcome, nullptr), final = std::move(final)]() mutable {
                                      if (outcome) outcome(std::move(final));
                                  });
        // Called after completeExternalWork, and at most once, since exchange empties it.
        if (queued) std::exchange(queued, nullptr)();
    }
};

}  // namespace

std::shared_ptr<TaskRunner> ReplyDelivery::runnerFor(const HttpRequest& request) {
    return request.prepareOn ? request.prepareOn : ProcessObjects::get<RepliesQueue>().runner;
}

void ReplyDelivery::deliver(RunLoop& loop, std::uint64_t work, const std::shared_ptr<TaskRunner>& runner,
                            HttpRequest::Prepare prepare, HttpResult result, Outcome outcome, Queued queued) {
    auto delivery = std::make_shared<Delivery>(loop, work, std::move(prepare), std::move(result), std::move(outcome),
                                               std::move(queued));
    runner->post(
        [delivery] { delivery->prepareAndFinish(); },
        [delivery](const std::string& what) { delivery->finish(failure("The reply could not be prepared: " + what)); },
        [delivery, name = runner->name()] {
            delivery->finish(failure("The reply was dropped: the runner \"" + name + "\" has ended"));
        });
}

void ReplyDelivery::answer(RunLoop& loop, const HttpRequest& request, HttpResult result,
                           HttpSender::Completed completed, HttpSender::Failed failed) {
    deliver(loop, loop.beginExternalWork(), runnerFor(request), request.prepare, std::move(result),
            outcomeOf(std::move(completed), std::move(failed)));
}

ReplyDelivery::Outcome ReplyDelivery::outcomeOf(HttpSender::Completed completed, HttpSender::Failed failed) {
    return [completed = std::move(completed), failed = std::move(failed)](HttpResult result) {
        if (const auto* response = std::get_if<HttpResponse>(&result)) {
            if (completed) completed(*response);
        } else if (failed) {
            failed(std::get<HttpError>(result));
        }
    };
}

}  // namespace platform
