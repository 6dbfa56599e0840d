#pragma once
// The WebKit engines alive in the window, so the window can place each one's widget over its web view.
// Shared by the window and the engines: either may go first.

#include <algorithm>
#include <vector>

namespace platform {

class WebKitBackend;

class WebKitBackends {
public:
    void add(WebKitBackend* backend) { backends_.push_back(backend); }
    void remove(WebKitBackend* backend) { std::erase(backends_, backend); }
    const std::vector<WebKitBackend*>& all() const { return backends_; }

private:
    std::vector<WebKitBackend*> backends_;
};

}  // namespace platform
