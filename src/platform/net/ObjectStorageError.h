#pragma once
// What went wrong with an object-storage request. The signer supplied by the app may put its own
// error (its own domain and code) into the slot it is given; the client reports that error unchanged.

#include <string>

namespace platform {

struct ObjectStorageError {
    // Errors raised by the client itself.
    static constexpr const char* kClientDomain = "ObjectStorageClient";
    // The service answered with an HTTP status outside 2xx; the code is that status.
    static constexpr const char* kServerDomain = "ObjectStorageServer";

    enum ClientCode {
        NetworkFailure = 1,   // refused, dropped, name not resolved, TLS not verified
        TimedOut = 2,         // the request or the whole transfer ran out of time
        Cancelled = 3,        // the client went away before the transfer ended
        InvalidArgument = 4,  // no endpoint, bucket or key, or an endpoint that is not http(s)
        SigningFailed = 5,    // the signer gave no authorization and no error of its own
    };

    std::string domain;
    int code = 0;
    std::string message;
};

}  // namespace platform
