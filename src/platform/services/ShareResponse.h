#pragma once
// The sharing kit's answer to a post.

#include <string>

namespace platform {

struct ShareResponse {
    static constexpr int kSuccess = 200;
    static constexpr int kFailed = 500;
    static constexpr int kCancelled = 501;

    int responseCode = kFailed;
    std::string platform;
    std::string message;
};

}  // namespace platform
