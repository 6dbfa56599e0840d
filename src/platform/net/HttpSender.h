#pragma once
// What sends an HTTP exchange for the app: HttpClient over the network, or a stand-in in tests. Each
// outcome is delivered on the main run loop on a later turn, never inside send(): `completed` for a
// reply with a status in 200-299, `failed` for everything else. Exactly one of them runs (unless the
// sender says when neither does). Every sender hands its outcomes over through ReplyDelivery: a request's
// `prepare` step runs on a reply before `completed`, never on the main thread, on the request's prepareOn
// runner or else the replies' queue; the exchange counts as the loop's external work until the outcome
// is queued; a step that throws fails the request.

#include <functional>

#include "platform/net/HttpError.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

namespace platform {

class HttpSender {
public:
    using Completed = std::function<void(const HttpResponse&)>;
    using Failed = std::function<void(const HttpError&)>;

    virtual ~HttpSender() = default;
    virtual void send(HttpRequest request, Completed completed, Failed failed) = 0;
};

}  // namespace platform
