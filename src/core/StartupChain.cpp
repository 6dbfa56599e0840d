/*
 * Runs the launch's requests one after another, each success or fallback starting the next. The
 * common information fills the service state and theme, then starts the user record and the intro
 * templates. The user record leads to its city's exam structure, or without a city straight to the
 * user base information. Every callback holds a shared pointer to the chain, so a shared_ptr must
 * own it before apploadData. A step that fails stops the chain until appReLoadData reruns it.
 */
#include "core/StartupChain.h"

#include <optional>

#include "core/ApiCall.h"
#include "core/AppNotifications.h"
#include "core/AppUtils.h"
#include "core/ColorConfig.h"
#include "core/IntroTemplatesFetch.h"
#include "core/RecordLoads.h"
#include "core/RecordStore.h"
#include "core/ServiceState.h"
#include "core/StoredVersion.h"
#include "core/Theme.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/BannerPresenter.h"
#include "platform/ui/Window.h"
#include "platform/UsingPlatform.h"

StartupChain::StartupChain(std::string commonInfoURL, Value launchBaseDic)
    : commonInfoURL_(std::move(commonInfoURL)), launchBaseDic_(std::move(launchBaseDic)) {}

void StartupChain::apploadData() { loadBaseData(); }

// --- Step 1 ---

void StartupChain::loadBaseData() {
    // The version remembered from the last stored common information, "" when nothing is
    // remembered.
    const Value params = Value::dictionary({{"updatetime", StoredVersion::read(kCommonInfoVersionKey)}});
    // shared_from_this throws unless a shared_ptr already owns the chain; the copies in the
    // callbacks keep it alive until a reply comes.
    auto self = shared_from_this();
    ApiCall::toURL(commonInfoURL_, params)
        .rule(ApiCall::Rule::Updated)
        .send(
            [self](const Value& data) {
                // The version is remembered only when the file was written; the lines below apply
                // the reply either way.
                StoredVersion::storeRecord(RecordStore::kBaseData, kCommonInfoVersionKey, data);
                applyCommonInfo(data);
                AppUtils::downImageWithStringRul(Value(Theme::imageURL("wuxinhao")));
                self->commonInfoReady();
            },
            [self](const ApiReply&) { self->commonInfoUnavailable(true); },
            [self](const HttpError&) { self->commonInfoUnavailable(false); });
}

// A refused reply (replyCame true) or no reply at all: the copy stored by an earlier run stands
// in, and only without one does the chain stop at step 1.
void StartupChain::commonInfoUnavailable(bool replyCame) {
    const Value& stored = RecordStore::shared().baseData();
    if (!stored.isDictionary()) {
        sendFailedWithMethod(kCommonInfoFunction);
        return;
    }
    applyCommonInfo(stored);
    // The picture is fetched again only when the service answered.
    if (replyCame) AppUtils::downImageWithStringRul(Value(Theme::imageURL("wuxinhao")));
    commonInfoReady();
}

void StartupChain::applyCommonInfo(const Value& info) {
    ServiceState& service = ServiceState::shared();
    service.apiBaseURL = info["api_rootpath"];
    service.apiMethods = info["api_functions"];
    service.apiKey = info["app_key"];
    ColorConfig::shared().setColorModel(ColorModel::colorWithDict(info["style"]["color"]));
}

// Posts the first success, then starts step 2 and the intro template fetch without waiting for
// either.
void StartupChain::commonInfoReady() {
    sendSuccess();
    loadUserInfo();
    getIntropageTemplates();
}

// --- Step 2 ---

void StartupChain::loadUserInfo() {
    auto self = shared_from_this();
    RecordLoads::loadUserInfo(
        [self](const Value& data) {
            const Value city = data["city"];
            // Without a city there is no exam structure to ask for: step 3 is skipped and the
            // success is posted here, so the count still reaches three.
            if (city.isBlank()) {
                self->loadBaseUserInfo();
                self->sendSuccess();
            } else {
                self->loadMainInfo(city);
            }
        },
        [self](const ApiReply&) { self->userInfoErrorActionWithMethod(kUserInfoFunction); },
        [self](const HttpError&) { self->userInfoErrorActionWithMethod(kUserInfoFunction); });
}

// --- Step 3 ---

void StartupChain::loadMainInfo(const Value& city) {
    // The version of the common information as it was at launch, not the one this run may have fetched.
    const Value launchVersion = launchBaseDic_["updated_time"];
    // Stays empty when the launch had no stored common information or no updated_time in it.
    std::optional<std::string> updatetime;
    if (launchVersion.exists() && !launchVersion.isNull()) updatetime = launchVersion.text();

    auto self = shared_from_this();
    RecordLoads::loadMainInfo(
        city, updatetime,
        [self](const Value&) {
            self->loadBaseUserInfo();
            self->sendSuccess();
        },
        [self](const ApiReply&) { self->userInfoErrorActionWithMethod(RecordLoads::kMainInfoFunction); },
        [self](const HttpError&) { self->userInfoErrorActionWithMethod(RecordLoads::kMainInfoFunction); });
}

// Steps 2 and 3 share this fallback, so with a stored exam structure even a failed user record
// lets the chain go on to step 4.
void StartupChain::userInfoErrorActionWithMethod(const std::string& name) {
    // The exam structure of an earlier run is the one in use.
    if (!RecordStore::shared().mainInfo().isDictionary()) {
        sendFailedWithMethod(name);
        return;
    }
    loadBaseUserInfo();
    sendSuccess();
}

// --- Step 4 ---

void StartupChain::loadBaseUserInfo() {
    auto self = shared_from_this();
    // The user base information of an earlier run is the one in use.
    auto fallBack = [self] {
        // A stored user base information counts as step 4's success; without one the chain stops
        // with step 4's function name.
        if (!RecordStore::shared().baseUserInfo().isDictionary()) {
            self->sendFailedWithMethod(RecordLoads::kBaseUserInfoFunction);
            return;
        }
        self->sendSuccess();
    };
    RecordLoads::loadBaseUserInfo([self](const Value&) { self->sendSuccess(); },
                                  [fallBack](const ApiReply&) { fallBack(); },
                                  [fallBack](const HttpError&) { fallBack(); });
}

// --- Side fetch ---

void StartupChain::getIntropageTemplates() { IntroTemplatesFetch::getIntropageTemplates(); }

// --- Outcomes ---

void StartupChain::sendSuccess() { NotificationCenter::defaultCenter().post(AppNotifications::kLoadSuccess); }

// The posted name is the one appReLoadData must get back to rerun this step.
void StartupChain::sendFailedWithMethod(const std::string& name) {
    showErrorMessageWithString(kFailureText);
    NotificationCenter::defaultCenter().post(AppNotifications::kLoadFail, name);
}

void StartupChain::showErrorMessageWithString(const std::string& text) {
    // The window is held weakly; once it is gone, the banner gets a null root screen.
    auto window = window_.lock();
    BannerPresenter::showError(text, "", window ? window->rootViewController() : nullptr);
}

// --- Reload ---

void StartupChain::appReLoadData(const Notification& notification) {
    // A reload whose object is not text, or names no step, does nothing.
    if (!notification.object.isText()) return;
    const std::string& step = notification.object.string();
    // Step 3 reruns with the city of the stored user record.
    if (step == kCommonInfoFunction) loadBaseData();
    else if (step == kUserInfoFunction) loadUserInfo();
    else if (step == RecordLoads::kMainInfoFunction) loadMainInfo(RecordStore::shared().userInfo()["city"]);
    else if (step == RecordLoads::kBaseUserInfoFunction) loadBaseUserInfo();
}
