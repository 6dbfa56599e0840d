#pragma once
// The WebKit engines alive in the window, so the window can place each one's widget over its web view,
// and the web context they all load in (its website data kept in the app home). Shared by the window
// and the engines: either may go first.

#include <algorithm>
#include <memory>
#include <vector>

typedef struct _WebKitWebContext WebKitWebContext;

namespace platform {

class WebKitBackend;

class WebKitBackends {
public:
    WebKitBackends() = default;
    // Engines made from now on load in `context` (null: WebKit's default one).
    explicit WebKitBackends(std::shared_ptr<WebKitWebContext> context) : context_(std::move(context)) {}

    void add(WebKitBackend* backend) { backends_.push_back(backend); }
    void remove(WebKitBackend* backend) { std::erase(backends_, backend); }
    const std::vector<WebKitBackend*>& all() const { return backends_; }
    WebKitWebContext* context() const { return context_.get(); }

private:
    std::vector<WebKitBackend*> backends_;
    std::shared_ptr<WebKitWebContext> context_;
};

}  // namespace platform
