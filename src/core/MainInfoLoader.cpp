/*
 * Wraps one POST of get_baseinfo. The reply goes through ReplyStatus::updatedData. Only a present
 * record is saved, applied to the shared state and handed to `loaded`; any other reply goes to
 * `refused`. Transport errors go straight to `failed` without passing through this code.
 */
#include "core/MainInfoLoader.h"

#include "core/AFClient.h"
#include "core/AppUtils.h"
#include "core/ReplyStatus.h"

void MainInfoLoader::loadMainInfo(const Value& city, const std::optional<std::string>& updatetime, Loaded loaded,
                                  Refused refused, Failed failed, const std::shared_ptr<View>& hudView) {
    Value params = Value::dictionary({{"city", city}});
    // Without updatetime the field is absent, not sent empty.
    if (updatetime) params.set("updatetime", *updatetime);
    AFClient::POST_Path(
        AppUtils::getApiPath(kFunction), params, hudView,
        [loaded = std::move(loaded), refused = std::move(refused)](const Value& reply, const std::string&) {
            const Value data = ReplyStatus::updatedData(reply);
            if (!data.exists()) {
                // Both continuations are optional; an empty std::function is skipped.
                if (refused) refused(reply);
                return;
            }
            AppUtils::setConfigure(kFile, data);  // a failed write keeps the old file; memory is current
            // apply runs before loaded, so the continuation already sees the new mainInfo and
            // subjectsArray.
            apply(data);
            if (loaded) loaded(data);
        },
        std::move(failed));
}

void MainInfoLoader::apply(const Value& mainInfo) {
    AppUtils& utils = AppUtils::sharedAppUtils();
    utils.setMainInfo(mainInfo);
    utils.setSubjectsArray(mainInfo["exam_structure"]);
}
