#pragma once
// An exchange's outcome: the reply for `completed`, or why it failed.

#include <variant>

#include "platform/net/HttpError.h"
#include "platform/net/HttpResponse.h"

namespace platform {

using HttpResult = std::variant<HttpResponse, HttpError>;

}  // namespace platform
