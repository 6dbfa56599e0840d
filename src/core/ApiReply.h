#pragma once
// A reply of the service as decoded: {status, data, error: {error_msg}}. The reply is missing when the
// body did not decode (every reader then treats it as a refusal).

#include <optional>
#include <string>

#include "platform/net/HttpError.h"

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

struct ApiReply {
    Value reply;       // the decoded reply dictionary; missing when the body did not decode
    std::string text;  // the inflated body as UTF-8 text; "" when it is none

    Value data() const { return reply["data"]; }
    // The service's message for a refusal, as shown in its banner; "" when there is none.
    std::string error_msg() const;

    // An HTTP 4xx that says why as a refusal {status: false, error: {error_msg}}: the message of a reply
    // in the service's own encoding, else a short plain-text body, else "请求过大" for 413. Nothing for any
    // other failure (a transport failure, a 5xx, a 4xx without a reason), which stays a failure.
    static std::optional<ApiReply> refusedRequest(const HttpError& error);
};
