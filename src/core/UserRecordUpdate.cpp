#include "core/UserRecordUpdate.h"

#include <utility>

#include "core/ApiCall.h"
#include "core/AppNotifications.h"
#include "core/AppUtils.h"
#include "core/RecordLoads.h"
#include "core/RecordStore.h"
#include "core/StartupChain.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/PushClient.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr const char* kRecordKey = "userinfo";
constexpr const char* kCityChange = "update_city";

// The server's text of a value; an absent one is "" rather than "(null)".
std::string serverText(const Value& value) {
    return value.isMissing() || value.isNull() ? std::string() : value.text();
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

std::vector<std::string> UserRecordUpdate::successTexts(const Value& changes) {
    std::vector<std::string> texts;
    if (changes.contains("oldpassword")) texts.emplace_back("密码修改成功");
    if (changes.contains("nickname")) texts.emplace_back("修改昵称成功");
    if (changes.contains("mobile")) texts.emplace_back("修改手机号成功");
    return texts;
}

void UserRecordUpdate::send(OnSaved saved, OnRefused refused, OnFailed failed) {
    const Value sent = changes_;
    const std::shared_ptr<View> host = host_;
    const bool recordOnly = recordOnly_;
    // Made one by one: the success takes its copies before the other two take theirs.
    ApiCall::OnData onData = [sent, host, recordOnly, saved = std::move(saved), refused, failed](const Value& data) {
        const Value record = data[kRecordKey];
        if (recordOnly) {
            AppUtils::setConfigure(RecordStore::kUserInfo, record);
            if (saved) saved({record, {}});
            return;
        }
        if (sent.contains("subject") || sent.contains("exam")) {
            AppUtils::removeConfigureWithName(RecordStore::kMycollect);
            AppUtils::removeConfigureWithName(RecordStore::kMywrong);
        }
        if (sent.contains(kCityChange)) {
            reloadCity(record, successTexts(sent), host, saved, refused, failed);
            return;
        }
        AppUtils::setConfigure(RecordStore::kUserInfo, record);
        NotificationCenter::defaultCenter().post(AppNotifications::kUpdateSub);
        if (saved) saved({record, successTexts(sent)});
    };
    ApiCall::OnRefused onRefused = [refused = std::move(refused)](const ApiReply& reply) {
        if (refused) refused(reply.error_msg());
    };
    ApiCall::OnFailed onFailed = [failed = std::move(failed)](const HttpError&) {
        if (failed) failed();
    };
    // A success without the new user record is no success: refused, nothing stored.
    ApiCall(kFunction, sent)
        .needsRecord(kRecordKey)
        .indicatorOn(host)
        .send(std::move(onData), std::move(onRefused), std::move(onFailed));
}

void UserRecordUpdate::reloadCity(const Value& record, std::vector<std::string> texts,
                                  const std::shared_ptr<View>& host, const OnSaved& saved, const OnRefused& refused,
                                  const OnFailed& failed) {
    const Value city = record["city"];  // the city as the server returns it
    if (city.isBlank()) {
        // A record without a city gives the reload nothing to ask for: nothing is stored.
        if (refused) refused(StartupChain::kFailureText);
        return;
    }
    RecordLoads::loadMainInfo(
        city, std::string(),  // always asks afresh: no version
        [record, texts = std::move(texts), saved](const Value&) {
            AppUtils::setConfigure(RecordStore::kUserInfo, record);
            PushClient::shared().setTagsAndAlias({serverText(record["city"])},
                                                 serverText(AppUtils::sharedAppUtils().baseUserInfo()["uid"]),
                                                 AppUtils::tagsAliasHandler());
            NotificationCenter::defaultCenter().post(AppNotifications::kUpdateSub);
            Saved outcome{record, texts};
            outcome.texts.emplace_back(kCitySaved);
            if (saved) saved(outcome);
        },
        [refused](const ApiReply& reply) {
            if (refused) refused(reply.error_msg());
        },
        [failed](const HttpError&) {
            if (failed) failed();
        },
        host);
}
