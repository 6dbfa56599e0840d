#include "core/AFClient.h"

#include <utility>

#include "core/ApiParams.h"
#include "core/ReplyDecoder.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/ProgressHUD.h"

void AFClient::POST_Path(const std::optional<std::string>& path, const Value& params,
                         const std::shared_ptr<View>& hudView, Completed completed, Failed failed) {
    if (hudView) ProgressHUD::show(hudView);

    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = path && !Value(*path).isBlank() ? *path : std::string();
    request.form = ApiParams::formFields(ApiParams::build(params));

    HttpClient::shared().send(
        std::move(request),
        [hudView, completed = std::move(completed)](const HttpResponse& response) {
            const ReplyDecoder::Decoded decoded = ReplyDecoder::decodeReplyData(response.body);
            if (completed) completed(decoded.reply, decoded.text);
            if (hudView) ProgressHUD::hide(hudView);
        },
        [hudView, failed = std::move(failed)](const HttpError& error) {
            if (failed) failed(error);
            if (hudView) ProgressHUD::hide(hudView);
        });
}
