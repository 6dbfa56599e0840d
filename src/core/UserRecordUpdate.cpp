#include "core/UserRecordUpdate.h"

#include <utility>

#include "core/ApiCall.h"
#include "core/AppNotifications.h"
#include "core/PushTagsAlias.h"
#include "core/RecordLoads.h"
#include "core/RecordStore.h"
#include "core/StartupChain.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/PushClient.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr const char* kRecordKey = "userinfo";
constexpr const char* kCityChange = "update_city";

// How each request of one update goes: the indicator over the same host and the same client, so the
// client's count keeps the indicator up from the update's request to the exam structure's reply.
struct Route {
    std::shared_ptr<View> host;
    ApiClient* client = nullptr;

    ApiCall& prepare(ApiCall& call) const {
        call.indicatorOn(host);
        if (client) call.through(*client);
        return call;
    }
};

ApiCall::OnRefused refusedWith(UserRecordUpdate::OnNotSaved refused) {
    return [refused = std::move(refused)](const ApiReply& reply) {
        if (refused) refused(reply.error_msg());
    };
}

ApiCall::OnFailed failedWith(UserRecordUpdate::OnNotSaved failed) {
    return [failed = std::move(failed)](const HttpError&) {
        if (failed) failed(ApiCall::kNoNetwork);
    };
}

// The second step of a city change: the exam structure of the city the new record names, then the
// record, the push tag and the announcement.
void reloadCity(const Route& route, const Value& record, std::vector<std::string> texts,
                const UserRecordUpdate::OnSaved& saved, const UserRecordUpdate::OnNotSaved& refused,
                const UserRecordUpdate::OnNotSaved& failed) {
    const Value city = record["city"];  // the city as the server returns it
    if (city.isBlank()) {
        // A record without a city gives the reload nothing to ask for: nothing is stored.
        if (refused) refused(StartupChain::kFailureText);
        return;
    }
    ApiCall call = RecordLoads::mainInfoCall(city, std::string());  // always asks afresh: no version
    route.prepare(call).send(
        [record, texts = std::move(texts), saved](const Value& mainInfo) {
            RecordStore& store = RecordStore::shared();
            RecordLoads::storeMainInfo(mainInfo);
            store.set(RecordStore::kUserInfo, record);
            PushClient::shared().setTagsAndAlias({record["city"].serverText()},
                                                 store.baseUserInfo()["uid"].serverText(), PushTagsAlias::handler());
            NotificationCenter::defaultCenter().post(AppNotifications::kUpdateSub);
            UserRecordUpdate::Saved outcome{record, texts};
            outcome.texts.emplace_back(UserRecordUpdate::kCitySaved);
            if (saved) saved(outcome);
        },
        refusedWith(refused), failedWith(failed));
}

}  // namespace

UserRecordUpdate::UserRecordUpdate(const Value& changes) : changes_(changes.deepCopy()) {}

UserRecordUpdate& UserRecordUpdate::indicatorOn(std::shared_ptr<View> host) {
    host_ = std::move(host);
    return *this;
}

UserRecordUpdate& UserRecordUpdate::recordOnly() {
    recordOnly_ = true;
    return *this;
}

UserRecordUpdate& UserRecordUpdate::storingPatchedRecord() {
    patched_ = true;
    return *this;
}

UserRecordUpdate& UserRecordUpdate::through(ApiClient& client) {
    client_ = &client;
    return *this;
}

std::vector<std::string> UserRecordUpdate::successTexts(const Value& changes) {
    std::vector<std::string> texts;
    if (changes.contains("oldpassword")) texts.emplace_back("密码修改成功");
    if (changes.contains("nickname")) texts.emplace_back("修改昵称成功");
    if (changes.contains("mobile")) texts.emplace_back("修改手机号成功");
    return texts;
}

void UserRecordUpdate::send(OnSaved saved, OnNotSaved refused, OnNotSaved failed) {
    const Value sent = changes_;
    const Route route{host_, client_};
    const bool recordOnly = recordOnly_;
    // The record a patching update stores is the one stored now, whatever comes in between.
    Value patched;
    if (patched_) {
        patched = RecordStore::shared().record(RecordStore::kUserInfo);
        if (!patched.isDictionary()) patched = Value::dictionary();
        for (const auto& [key, value] : sent.entries()) patched.set(key, value);
    }
    // Made one by one: the success takes its copies before the other two take theirs.
    ApiCall::OnData onData = [sent, route, recordOnly, patched, saved = std::move(saved), refused,
                              failed](const Value& data) {
        const Value record = patched.exists() ? patched : data[kRecordKey];
        RecordStore& store = RecordStore::shared();
        if (recordOnly) {
            store.set(RecordStore::kUserInfo, record);
            if (saved) saved({record, {}});
            return;
        }
        if (sent.contains("subject") || sent.contains("exam")) {
            store.remove(RecordStore::kMycollect);
            store.remove(RecordStore::kMywrong);
        }
        if (sent.contains(kCityChange)) {
            reloadCity(route, record, successTexts(sent), saved, refused, failed);
            return;
        }
        store.set(RecordStore::kUserInfo, record);
        NotificationCenter::defaultCenter().post(AppNotifications::kUpdateSub);
        if (saved) saved({record, successTexts(sent)});
    };
    ApiCall call(kFunction, sent);
    // A success without the new user record is no success: refused, nothing stored. A patching update
    // stores its own record and needs none.
    if (!patched_) call.needsRecord(kRecordKey);
    route.prepare(call).send(std::move(onData), refusedWith(std::move(refused)), failedWith(std::move(failed)));
}
