#include "core/RecordLoads.h"

#include <functional>
#include <utility>

#include "core/AppUtils.h"
#include "core/RecordStore.h"

namespace {

// Sends `call`; the record it brings is stored and applied before `loaded` runs.
void loadRecord(ApiCall call, const char* name, std::function<void(const Value&)> apply, ApiCall::OnData loaded,
                ApiCall::OnRefused refused, ApiCall::OnFailed failed) {
    call.send(
        [name, apply = std::move(apply), loaded = std::move(loaded)](const Value& record) {
            AppUtils::setConfigure(name, record);
            apply(record);
            if (loaded) loaded(record);
        },
        std::move(refused), std::move(failed));
}

}  // namespace

void RecordLoads::loadMainInfo(const Value& city, const std::optional<std::string>& updatetime,
                               ApiCall::OnData loaded, ApiCall::OnRefused refused, ApiCall::OnFailed failed,
                               const std::shared_ptr<View>& hudView) {
    Value params = Value::dictionary({{"city", city}});
    if (updatetime) params.set("updatetime", *updatetime);
    loadRecord(ApiCall(kMainInfoFunction, params).rule(ApiCall::Rule::Updated).indicatorOn(hudView),
               RecordStore::kMainInfo, applyMainInfo, std::move(loaded), std::move(refused), std::move(failed));
}

void RecordLoads::loadBaseUserInfo(ApiCall::OnData loaded, ApiCall::OnRefused refused, ApiCall::OnFailed failed) {
    auto apply = [](const Value& record) {
        AppUtils::sharedAppUtils().setBaseUserInfo(record);
        const Value logos = record["about_us"]["logos"];  // bound here: items() refers into it
        for (const Value& logo : logos.items()) AppUtils::downImageWithStringRul(logo["img"]);
    };
    loadRecord(ApiCall(kBaseUserInfoFunction).needsRecord(), RecordStore::kBaseUserInfo, apply, std::move(loaded),
               std::move(refused), std::move(failed));
}

void RecordLoads::applyMainInfo(const Value& mainInfo) {
    AppUtils& utils = AppUtils::sharedAppUtils();
    utils.setMainInfo(mainInfo);
    utils.setSubjectsArray(mainInfo["exam_structure"]);
}

