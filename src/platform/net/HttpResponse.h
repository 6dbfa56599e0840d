#pragma once
// A reply with a success status: the status code, the raw body bytes and the reply's headers.

#include <string>
#include <utility>
#include <vector>

namespace platform {

struct HttpResponse {
    int statusCode = 0;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;

    // The first header of that name, compared without case; "" when there is none.
    std::string header(const std::string& name) const;
};

}  // namespace platform
