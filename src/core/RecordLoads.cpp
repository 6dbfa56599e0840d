/*
 * Sends the shared record loads. Each success handler stores its record through RecordStore before
 * it calls the caller's `loaded`, if one was given. `refused` and `failed` go to send unchanged.
 * The call builders and store steps are public, so a road can send the calls and store the records
 * at a later time.
 */
#include "core/RecordLoads.h"

#include <utility>

#include "core/AppUtils.h"
#include "core/DeviceFacts.h"
#include "core/RecordStore.h"

ApiCall RecordLoads::mainInfoCall(const Value& city, const std::optional<std::string>& updatetime) {
    Value params = Value::dictionary({{"city", city}});
    // The key is set only when a time is given, so the service never sees an empty updatetime.
    if (updatetime) params.set("updatetime", *updatetime);
    return std::move(ApiCall(kMainInfoFunction, params).rule(ApiCall::Rule::Updated));
}

ApiCall RecordLoads::baseUserInfoCall() { return std::move(ApiCall(kBaseUserInfoFunction).needsRecord()); }

void RecordLoads::storeMainInfo(const Value& mainInfo) { RecordStore::shared().set(RecordStore::kMainInfo, mainInfo); }

void RecordLoads::storeBaseUserInfo(const Value& baseUserInfo) {
    RecordStore::shared().set(RecordStore::kBaseUserInfo, baseUserInfo);
    const Value logos = baseUserInfo["about_us"]["logos"];  // bound here: items() refers into it
    // Each logo's image is fetched as soon as the record is stored.
    for (const Value& logo : logos.items()) AppUtils::downImageWithStringRul(logo["img"]);
}

void RecordLoads::loadMainInfo(const Value& city, const std::optional<std::string>& updatetime, ApiCall::OnData loaded,
                               ApiCall::OnRefused refused, ApiCall::OnFailed failed,
                               const std::shared_ptr<View>& hudView) {
    // The HUD view is handed to the call, which shows and hides the indicator around the request.
    mainInfoCall(city, updatetime)
        .indicatorOn(hudView)
        .send(
            [loaded = std::move(loaded)](const Value& record) {
                // The record is stored first, so `loaded` and anything it opens can already read
                // it from RecordStore.
                storeMainInfo(record);
                if (loaded) loaded(record);
            },
            std::move(refused), std::move(failed));
}

void RecordLoads::loadBaseUserInfo(ApiCall::OnData loaded, ApiCall::OnRefused refused, ApiCall::OnFailed failed) {
    baseUserInfoCall().send(
        [loaded = std::move(loaded)](const Value& record) {
            storeBaseUserInfo(record);
            if (loaded) loaded(record);
        },
        std::move(refused), std::move(failed));
}

void RecordLoads::loadUserInfo(ApiCall::OnData loaded, ApiCall::OnRefused refused, ApiCall::OnFailed failed,
                               const std::function<void(ApiCall&)>& route) {
    ApiCall call(kUserInfoFunction, Value::dictionary({{"mobile_model", DeviceFacts::model()}}));
    call.needsRecord();
    // `route` runs after needsRecord and before send, so it can still set how the call reaches the
    // user.
    if (route) route(call);
    call.send(
        [loaded = std::move(loaded)](const Value& record) {
            // The user record is stored directly under kUserInfo, with no logo fetch.
            RecordStore::shared().set(RecordStore::kUserInfo, record);
            if (loaded) loaded(record);
        },
        std::move(refused), std::move(failed));
}
