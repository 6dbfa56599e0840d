#pragma once
// The app's way to the service's API host: one form-encoded POST per request, with the envelope added
// (ApiParams), a progress indicator shown over a view meanwhile, and the reply body decoded. It sends
// through the HTTP client it is given: shared() through the app's one client, a test's own through any
// stand-in; the indicator is the one it is given (the HUD unless told), so it draws nothing itself.
// ApiCall reads the replies; AFClient::POST_Path is its plain form.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/ApiReply.h"
#include "platform/foundation/Value.h"
#include "platform/net/HttpError.h"
#include "platform/UsingPlatform.h"

namespace platform {
class HttpSender;
class View;
}  // namespace platform
class ProgressIndicator;

class ApiClient {
public:
    using Replied = std::function<void(const ApiReply& reply)>;
    using Failed = std::function<void(const HttpError& error)>;

    // The app's client, sending through HttpClient::shared(), with the HUD as its indicator.
    static ApiClient& shared();
    // With the progress HUD (HudIndicator) or the indicator given.
    explicit ApiClient(HttpSender& http);
    ApiClient(HttpSender& http, std::shared_ptr<ProgressIndicator> indicator);

    // Exactly one of `replied` (any reply, decoded) and `failed` (no reply) runs, on the main run loop,
    // never inside this call. The indicator over `hudView` (none when null) is hidden after it has
    // returned, unless another request of this client (one started from it, say) still shows it there.
    // The request keeps its blocks and the view alive until then. A blank URL is sent as "" and fails.
    void post(const std::string& url, const Value& params, const std::shared_ptr<View>& hudView, Replied replied,
              Failed failed);

private:
    // The indicator, and per host view how many of this client's requests show it: the platform keeps one
    // indicator per view, which goes only when the last of them is done.
    struct Indicators {
        std::shared_ptr<ProgressIndicator> indicator;
        std::map<std::weak_ptr<View>, int, std::owner_less<std::weak_ptr<View>>> counts;

        void show(const std::shared_ptr<View>& hudView);
        void hide(const std::shared_ptr<View>& hudView);
    };

    HttpSender& http_;
    std::shared_ptr<Indicators> indicators_;
};
