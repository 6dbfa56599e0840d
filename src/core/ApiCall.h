#pragma once
// One call of a service API function: the way every screen talks to the service.
//
//   ApiCall("get_point_info", Value::dictionary({{"point_id", id}}))
//       .forScreen(self)                      // held until the outcome ran; its banners by default
//       .indicatorOn(tabBarController()->view())
//       .send([self](const Value& data) { self->show(data); });
//
// The URL is the function's (ServiceState::apiPath); the envelope (clientcode, ver, a) is added; the
// reply is decoded and read by the rule. Exactly one outcome follows, on the main run loop, never inside
// send():
//   data      the reply passed the rule: its `data`;
//   refused   any other reply (one that did not decode included), with its error_msg; an HTTP 4xx that
//             says why (ApiReply::refusedRequest) is one too;
//   failed    no reply at all (no connection, any other HTTP error, no URL).
// Left out, refused shows the screen's error banner with error_msg, and failed the banner
// "似乎已断开与互联网的连接" (nothing without forScreen). Forms change that without a handler of one's
// own: silently() shows no banner at all (an answer sent and forgotten, a refresh that keeps what
// shows), quietWhenRefused() none for a refusal only, and alsoWhenRefused / alsoWhenFailed /
// alsoWhenNoData keep the banners and run the screen's own step after them (show the no-network view,
// free a button). With latestOf(load), an outcome that comes after load.start() was called again is
// dropped (paged lists). The indicator goes after the outcome ran.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/ApiReply.h"
#include "core/LatestLoad.h"
#include "platform/foundation/Value.h"
#include "platform/net/HttpError.h"
#include "platform/UsingPlatform.h"

class ApiClient;
namespace platform {
class View;
class ViewController;
}  // namespace platform

class ApiCall {
public:
    enum class Rule {
        StatusTrue,  // `status` reads as true
        Updated,     // `status` is the text "updated" and `data` a record: new data of a versioned fetch
    };
    using OnData = std::function<void(const Value& data)>;
    using OnRefused = std::function<void(const ApiReply& reply)>;
    using OnFailed = std::function<void(const HttpError& error)>;

    static constexpr const char* kNoNetwork = "似乎已断开与互联网的连接";

    explicit ApiCall(std::string_view function, Value params = Value());
    // A call to a fixed address instead of a function's (the common information).
    static ApiCall toURL(std::string url, Value params = Value());

    ApiCall& rule(Rule rule);
    // `data` (or `data[key]`) must be a dictionary, the record the caller needs; a reply without one is
    // refused.
    ApiCall& needsRecord(std::string key = std::string());
    ApiCall& indicatorOn(std::shared_ptr<View> hudView);
    // The screen the call is made for: held until the outcome ran, and where default banners go.
    ApiCall& forScreen(std::shared_ptr<ViewController> screen);
    ApiCall& latestOf(LatestLoad load);
    // Refusals and failures raise no banner: what send() leaves out does nothing.
    ApiCall& silently();
    // Only refusals raise no banner (a refresh that keeps what shows when refused); a failure keeps its own.
    ApiCall& quietWhenRefused();
    // After a refusal's or a failure's banner (or its handler, when send() is given one), the screen's own
    // step; alsoWhenNoData runs one step after either.
    ApiCall& alsoWhenRefused(OnRefused step);
    ApiCall& alsoWhenFailed(OnFailed step);
    ApiCall& alsoWhenNoData(std::function<void()> step);
    // The client to send through; the app's (ApiClient::shared()) unless given.
    ApiCall& through(ApiClient& client);

    // Without onData the data is dropped (an answer sent and forgotten).
    void send(OnData onData = nullptr, OnRefused onRefused = nullptr, OnFailed onFailed = nullptr);

private:
    ApiCall() = default;
    static bool accepts(Rule rule, const std::optional<std::string>& record, const ApiReply& reply);

    std::optional<std::string> function_;
    std::string url_;
    Value params_;
    Rule rule_ = Rule::StatusTrue;
    std::optional<std::string> record_;  // the key of the record needed in `data`; "" for `data` itself
    std::shared_ptr<View> hudView_;
    std::shared_ptr<ViewController> screen_;
    std::optional<LatestLoad> load_;
    bool silent_ = false;
    bool quietRefusal_ = false;
    OnRefused alsoRefused_;
    OnFailed alsoFailed_;
    ApiClient* client_ = nullptr;
};
