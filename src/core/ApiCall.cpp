/*
 * Collects a call's options through setters that each return *this, then posts once in send().
 * send() first settles the handlers: defaults from the screen's banner route, then the screen's
 * extra steps chained after them. It then resolves the URL, notes the load in progress and posts.
 * Both outcomes are dropped when a newer load has started. Otherwise accepts() decides whether a
 * reply is data or a refusal.
 */
#include "core/ApiCall.h"

#include <utility>

#include "core/ApiClient.h"
#include "core/BannerRoute.h"
#include "core/ServiceState.h"

ApiCall::ApiCall(std::string_view function, Value params)
    : function_(std::string(function)), params_(std::move(params)) {}

// The private constructor leaves function_ empty, which makes send() use url_ as it stands.
ApiCall ApiCall::toURL(std::string url, Value params) {
    ApiCall call;
    call.url_ = std::move(url);
    call.params_ = std::move(params);
    return call;
}

ApiCall& ApiCall::rule(Rule rule) {
    rule_ = rule;
    return *this;
}

ApiCall& ApiCall::needsRecord(std::string key) {
    record_ = std::move(key);
    return *this;
}

ApiCall& ApiCall::indicatorOn(std::shared_ptr<View> hudView) {
    hudView_ = std::move(hudView);
    return *this;
}

ApiCall& ApiCall::forScreen(std::shared_ptr<ViewController> screen) {
    screen_ = std::move(screen);
    return *this;
}

ApiCall& ApiCall::latestOf(LatestLoad load) {
    load_ = std::move(load);
    return *this;
}

ApiCall& ApiCall::silently() {
    silent_ = true;
    return *this;
}

ApiCall& ApiCall::quietWhenRefused() {
    quietRefusal_ = true;
    return *this;
}

ApiCall& ApiCall::alsoWhenRefused(OnRefused step) {
    alsoRefused_ = std::move(step);
    return *this;
}

ApiCall& ApiCall::alsoWhenFailed(OnFailed step) {
    alsoFailed_ = std::move(step);
    return *this;
}

ApiCall& ApiCall::alsoWhenNoData(std::function<void()> step) {
    // The copy for refusals has to come before the move into the failure step. A later
    // alsoWhenRefused or alsoWhenFailed replaces only its own half.
    alsoRefused_ = [step](const ApiReply&) { step(); };
    alsoFailed_ = [step = std::move(step)](const HttpError&) { step(); };
    return *this;
}

ApiCall& ApiCall::through(ApiClient& client) {
    client_ = &client;
    return *this;
}

// StatusTrue with needsRecord("point") and data {"point": 5} is refused, because data["point"] is
// not a dictionary; needsRecord("") checks data itself.
bool ApiCall::accepts(Rule rule, const std::optional<std::string>& record, const ApiReply& reply) {
    const Value status = reply.reply["status"];
    const Value data = reply.data();
    switch (rule) {
    case Rule::StatusTrue:
        return status.boolValue() && (!record || (record->empty() ? data : data[*record]).isDictionary());
    case Rule::Updated: return status.isText() && status.string() == "updated" && data.isDictionary();
    }
    return false;
}

void ApiCall::send(OnData onData, OnRefused onRefused, OnFailed onFailed) {
    // Banners of a screen that has left its tab bar still go there.
    const BannerRoute banners = screen_ && !silent_ ? BannerRoute(screen_) : BannerRoute();
    // The empty refusal handler is set before the banner default so that default is skipped, while
    // a handler passed to send() wins over both.
    if (!onRefused && quietRefusal_) onRefused = [](const ApiReply&) {};
    if (!onRefused) onRefused = [banners](const ApiReply& reply) { banners.showError(reply.error_msg()); };
    if (!onFailed) onFailed = [banners](const HttpError&) { banners.showError(kNoNetwork); };
    // The screen's step runs after the handler, so its banner shows first.
    if (alsoRefused_) {
        onRefused = [first = std::move(onRefused), then = alsoRefused_](const ApiReply& reply) {
            first(reply);
            then(reply);
        };
    }
    if (alsoFailed_) {
        onFailed = [first = std::move(onFailed), then = alsoFailed_](const HttpError& error) {
            first(error);
            then(error);
        };
    }

    // A function that ServiceState has no path for is sent to "", which ends in failure.
    const std::string url = function_ ? ServiceState::shared().apiPath(*function_).value_or(std::string()) : url_;
    // The load's number at send time is compared with the current one when the outcome arrives.
    const std::optional<std::uint64_t> sentIn = load_ ? std::optional(load_->current()) : std::nullopt;
    // The outcome is dropped once the list has started a newer load than the one this call was sent in.
    auto overtaken = [load = load_, sentIn] { return load && !load->isCurrent(*sentIn); };

    ApiClient& client = client_ ? *client_ : ApiClient::shared();
    client.post(
        url, params_, hudView_,
        // The screen is held until the outcome ran.
        [rule = rule_, record = record_, screen = screen_, overtaken, onData = std::move(onData),
         onRefused](const ApiReply& reply) {
            // The check comes first, so a stale reply raises no banner either.
            if (overtaken()) return;
            if (!accepts(rule, record, reply)) {
                onRefused(reply);
            } else if (onData) {
                onData(reply.data());
            }
        },
        [screen = screen_, overtaken, onFailed, onRefused](const HttpError& error) {
            if (overtaken()) return;
            // The service refused the request itself: nothing was lost, and its reason is shown.
            if (const auto refusal = ApiReply::refusedRequest(error)) onRefused(*refusal);
            else onFailed(error);
        });
}
