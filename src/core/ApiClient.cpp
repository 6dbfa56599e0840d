#include "core/ApiClient.h"

#include "platform/foundation/ProcessObjects.h"

#include <any>
#include <string>
#include <utility>

#include "core/ApiParams.h"
#include "core/HudIndicator.h"
#include "core/ReplyDecoder.h"
#include "platform/net/HttpClient.h"
#include "platform/UsingPlatform.h"

namespace {

// The app's client as a process-wide object: made on first use, ended with the others.
struct SharedApiClient {
    ApiClient client{HttpClient::shared()};
};

}  // namespace

ApiClient& ApiClient::shared() { return ProcessObjects::get<SharedApiClient>().client; }

ApiClient::ApiClient(HttpSender& http) : ApiClient(http, std::make_shared<HudIndicator>()) {}

ApiClient::ApiClient(HttpSender& http, std::shared_ptr<ProgressIndicator> indicator)
    : http_(http), indicators_(std::make_shared<Indicators>(Indicators{std::move(indicator), {}})) {}

void ApiClient::post(const std::string& url, const Value& params, const std::shared_ptr<View>& hudView, Replied replied,
                     Failed failed) {
    if (hudView) indicators_->show(hudView);

    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = Value(url).isBlank() ? std::string() : url;
    request.form = ApiParams::formFields(ApiParams::build(params));
    // The compressed body is never much longer than what it inflates to, so the reply cap bounds it too.
    const std::size_t cap = ReplyDecoder::maximumReplyBytes();
    request.maximumBodyBytes = cap;
    // Inflating and parsing grow with the reply: they run before the reply reaches the main thread.
    request.prepare = [cap](HttpResponse& response) {
        auto decoded = std::make_shared<ReplyDecoder::Decoded>(ReplyDecoder::decodeReplyData(response.body, cap));
        std::string().swap(response.body);
        response.prepared = std::move(decoded);
    };

    // The counts, not this client, travel with the request: a test's client may go first.
    http_.send(
        std::move(request),
        [indicators = indicators_, hudView, replied = std::move(replied)](const HttpResponse& response) {
            // Every sender prepares a reply; the decoded text is moved on, not copied.
            const auto* prepared = std::any_cast<std::shared_ptr<ReplyDecoder::Decoded>>(&response.prepared);
            ReplyDecoder::Decoded decoded = prepared && *prepared ? std::move(**prepared) : ReplyDecoder::Decoded{};
            if (replied) replied(ApiReply{std::move(decoded.reply), std::move(decoded.text)});
            if (hudView) indicators->hide(hudView);
        },
        [indicators = indicators_, hudView, failed = std::move(failed)](const HttpError& error) {
            if (failed) failed(error);
            if (hudView) indicators->hide(hudView);
        });
}

void ApiClient::Indicators::show(const std::shared_ptr<View>& hudView) {
    ++counts[hudView];
    if (indicator) indicator->show(hudView);
}

void ApiClient::Indicators::hide(const std::shared_ptr<View>& hudView) {
    const auto it = counts.find(hudView);
    if (it != counts.end() && --it->second > 0) return;
    if (it != counts.end()) counts.erase(it);
    if (indicator) indicator->hide(hudView);
}
