#pragma once
// One HTTP exchange as the app asks for it. Form fields go in the body of a POST, and in the query of a
// GET, form-encoded in their order.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/TaskRunner.h"
#include "platform/net/HttpResponse.h"

namespace platform {

struct HttpRequest {
    enum class Method { Get, Post };
    using Fields = std::vector<std::pair<std::string, std::string>>;
    // Bytes of the reply body received so far, and the bytes the reply says it has (0 when it does not say).
    using Progress = std::function<void(std::int64_t received, std::int64_t expected)>;
    // Work on a reply before it reaches the main thread (see `prepare`).
    using Prepare = std::function<void(HttpResponse& response)>;
    // What a body may hold unless the caller says otherwise: a page or a reply of the service is far smaller.
    static constexpr std::size_t kDefaultMaximumBodyBytes = std::size_t{64} * 1024 * 1024;

    Method method = Method::Get;
    std::string url;
    Fields form;
    Fields headers;
    // Limit of the whole exchange in seconds; 0 or less waits without limit.
    double timeout = 60;
    // Off: a 3xx reply is delivered as it is (status and Location header) instead of being followed,
    // so a caller that vets each hop (the web view) can follow it itself.
    bool followRedirects = true;
    // The most bytes the body may hold once its HTTP content encoding is undone; a longer one ends the
    // exchange as a TooLarge failure as soon as it passes this, so no more than this is ever held.
    std::size_t maximumBodyBytes = kDefaultMaximumBodyBytes;
    // Download reports: HttpClient calls it on its run loop as the body arrives, each report differing from
    // the one before, all of them before the outcome. Other senders may report nothing.
    Progress progress;
    // Runs once on each reply that goes to `completed`, before `completed` is called, on `prepareOn` (else
    // on the replies' queue), never on the main thread; what it leaves in the response (`prepared`, a body
    // it has let go of) is what `completed` gets. Every sender runs it (ReplyDelivery). If it throws, the
    // request fails instead, with an HttpError that says what it threw. It is released off the main
    // thread, so it holds nothing of the main thread's.
    Prepare prepare;
    // Where `prepare` runs, and every outcome of the request passes: null for the replies' queue; a sender
    // whose step does slow work of its own (a picture's disk write) names its runner, so replies never wait
    // behind it. A request whose runner has ended before its outcome passed fails.
    std::shared_ptr<TaskRunner> prepareOn;
};

}  // namespace platform
