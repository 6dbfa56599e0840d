/*
 * Forwards one POST to the shared ApiClient. It turns a missing path into "" and splits the reply
 * into its decoded dictionary and body text for `completed`.
 */
#include "core/AFClient.h"

#include <utility>

#include "core/ApiClient.h"

void AFClient::POST_Path(const std::optional<std::string>& path, const Value& params,
                         const std::shared_ptr<View>& hudView, Completed completed, Failed failed) {
    ApiClient::shared().post(
        path.value_or(std::string()), params, hudView,
        [completed = std::move(completed)](const ApiReply& reply) {
            if (completed) completed(reply.reply, reply.text);
        },
        std::move(failed));
}
