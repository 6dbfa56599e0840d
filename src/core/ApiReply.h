#pragma once
// A reply of the service as decoded: {status, data, error: {error_msg}}. The reply is missing when the
// body did not decode (every reader then treats it as a refusal).

#include <string>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

struct ApiReply {
    Value reply;       // the decoded reply dictionary; missing when the body did not decode
    std::string text;  // the inflated body as UTF-8 text; "" when it is none

    Value data() const { return reply["data"]; }
    // The service's message for a refusal, as shown in its banner; "" when there is none.
    std::string error_msg() const;
};
