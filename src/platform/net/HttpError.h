#pragma once
// Why an exchange failed. `code` is the transport's own code, or the HTTP status for BadStatus.

#include <string>

namespace platform {

struct HttpError {
    enum class Kind {
        BadUrl,  // empty, malformed, or not http/https
        CannotFindHost,
        CannotConnect,   // refused or unreachable
        ConnectionLost,  // dropped before a whole reply arrived
        TimedOut,
        SecureConnectionFailed,
        BadStatus,  // a reply outside 200-299
        TooLarge,   // a body longer than the request allows
        Other,
    };

    Kind kind = Kind::Other;
    int code = 0;
    std::string message;
    // BadStatus: the reply's body as it came (within the request's cap), where a service says why.
    std::string body;
};

}  // namespace platform
