#pragma once
// One HTTP PUT of an object with libcurl, run on the object-storage client's runner. TLS certificates are
// always verified; only http and https are spoken; a transfer libcurl cannot set up as asked (an option it
// refuses, no room for a header line) is not sent and is Unrecoverable.

#include <functional>
#include <string>
#include <vector>

namespace platform {

class ObjectStorageTransfer {
public:
    enum class Outcome { Answered, NetworkFailure, TimedOut, Cancelled, Unrecoverable };

    struct Result {
        Outcome outcome = Outcome::NetworkFailure;
        int statusCode = 0;  // when answered
        std::string body;    // the answer's first bytes, for the error message
        std::string message;
    };

    // `cancelled` is polled while the transfer runs and ends it early when it turns true.
    static Result put(const std::string& url, const std::vector<std::string>& headers, const std::string& body,
                      double timeoutSeconds, const std::function<bool()>& cancelled);
};

}  // namespace platform
