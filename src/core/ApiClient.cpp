#include "core/ApiClient.h"

#include "platform/foundation/ProcessObjects.h"

#include <utility>

#include "core/ApiParams.h"
#include "core/ReplyDecoder.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/UsingPlatform.h"

namespace {

// The app's client as a process-wide object: made on first use, ended with the others.
struct SharedApiClient {
    ApiClient client{HttpClient::shared()};
};

}  // namespace

ApiClient& ApiClient::shared() { return ProcessObjects::get<SharedApiClient>().client; }

ApiClient::ApiClient(HttpSender& http) : http_(http) {}

void ApiClient::post(const std::string& url, const Value& params, const std::shared_ptr<View>& hudView, Replied replied,
                     Failed failed) {
    if (hudView) showIndicator(*indicators_, hudView);

    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = Value(url).isBlank() ? std::string() : url;
    request.form = ApiParams::formFields(ApiParams::build(params));

    // The counts, not this client, travel with the request: a test's client may go first.
    http_.send(
        std::move(request),
        [indicators = indicators_, hudView, replied = std::move(replied)](const HttpResponse& response) {
            ReplyDecoder::Decoded decoded = ReplyDecoder::decodeReplyData(response.body);
            if (replied) replied(ApiReply{std::move(decoded.reply), std::move(decoded.text)});
            if (hudView) hideIndicator(*indicators, hudView);
        },
        [indicators = indicators_, hudView, failed = std::move(failed)](const HttpError& error) {
            if (failed) failed(error);
            if (hudView) hideIndicator(*indicators, hudView);
        });
}

void ApiClient::showIndicator(IndicatorCounts& counts, const std::shared_ptr<View>& hudView) {
    ++counts[hudView];
    ProgressHUD::show(hudView);
}

void ApiClient::hideIndicator(IndicatorCounts& counts, const std::shared_ptr<View>& hudView) {
    const auto it = counts.find(hudView);
    if (it != counts.end() && --it->second > 0) return;
    if (it != counts.end()) counts.erase(it);
    ProgressHUD::hide(hudView);
}
