#include "core/AFClient.h"

#include <map>
#include <utility>

#include "core/ApiParams.h"
#include "core/ReplyDecoder.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/ProgressHUD.h"

namespace {

// The platform keeps one indicator per host, so a request made from another's completion block on the
// same view shares it; the indicator goes only when the last of our requests over that view is done.
std::map<std::weak_ptr<View>, int, std::owner_less<std::weak_ptr<View>>>& requestsShowingOn() {
    static std::map<std::weak_ptr<View>, int, std::owner_less<std::weak_ptr<View>>> counts;
    return counts;
}

void showIndicator(const std::shared_ptr<View>& hudView) {
    ++requestsShowingOn()[hudView];
    ProgressHUD::show(hudView);
}

void hideIndicator(const std::shared_ptr<View>& hudView) {
    auto& counts = requestsShowingOn();
    const auto it = counts.find(hudView);
    if (it != counts.end() && --it->second > 0) return;
    if (it != counts.end()) counts.erase(it);
    ProgressHUD::hide(hudView);
}

}  // namespace

void AFClient::POST_Path(const std::optional<std::string>& path, const Value& params,
                         const std::shared_ptr<View>& hudView, Completed completed, Failed failed) {
    if (hudView) showIndicator(hudView);

    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = path && !Value(*path).isBlank() ? *path : std::string();
    request.form = ApiParams::formFields(ApiParams::build(params));

    HttpClient::shared().send(
        std::move(request),
        [hudView, completed = std::move(completed)](const HttpResponse& response) {
            const ReplyDecoder::Decoded decoded = ReplyDecoder::decodeReplyData(response.body);
            if (completed) completed(decoded.reply, decoded.text);
            if (hudView) hideIndicator(hudView);
        },
        [hudView, failed = std::move(failed)](const HttpError& error) {
            if (failed) failed(error);
            if (hudView) hideIndicator(hudView);
        });
}
