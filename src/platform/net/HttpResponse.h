#pragma once
// A reply with a success status: the status code, the raw body bytes and the reply's headers, and what
// the request's prepare step made of them.

#include <any>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct HttpResponse {
    int statusCode = 0;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    // Set by the request's `prepare` step, off the main thread; empty without one.
    std::any prepared;

    // The first header of that name, compared without case; "" when there is none.
    std::string header(const std::string& name) const;
};

}  // namespace platform
