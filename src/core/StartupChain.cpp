#include "core/StartupChain.h"

#include <optional>

#include "core/AFClient.h"
#include "core/AppUtils.h"
#include "core/BaseUserInfoLoader.h"
#include "core/ColorConfig.h"
#include "core/IntroTemplatesFetch.h"
#include "core/MainInfoLoader.h"
#include "core/ReplyStatus.h"
#include "core/StoredVersion.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/BannerPresenter.h"
#include "platform/ui/Window.h"

StartupChain::StartupChain(std::string commonInfoURL, Value launchBaseDic)
    : commonInfoURL_(std::move(commonInfoURL)), launchBaseDic_(std::move(launchBaseDic)) {}

void StartupChain::apploadData() { loadBaseData(); }

// --- Step 1 ---

void StartupChain::loadBaseData() {
    const Value params = Value::dictionary({{"updatetime", StoredVersion::read(kCommonInfoVersionKey)}});
    auto self = shared_from_this();
    AFClient::POST_Path(
        commonInfoURL_, params, nullptr,
        [self](const Value& reply, const std::string&) {
            const Value data = ReplyStatus::updatedData(reply);
            if (!data.exists()) {
                self->commonInfoUnavailable(true);
                return;
            }
            // The version is remembered only once its file is there, so a failed write asks again next time.
            if (AppUtils::setConfigure(kCommonInfoFile, data))
                StoredVersion::remember(kCommonInfoVersionKey, data["updated_time"]);
            applyCommonInfo(data);
            AppUtils::downImageWithStringRul(data["style"]["img"]["wuxinhao"]);
            self->commonInfoReady();
        },
        [self](const HttpError&) { self->commonInfoUnavailable(false); });
}

void StartupChain::commonInfoUnavailable(bool replyCame) {
    const Value stored = AppUtils::getConfigureWithName(kCommonInfoFile);
    if (!stored.isDictionary()) {
        sendFailedWithMethod(kCommonInfoFunction);
        return;
    }
    applyCommonInfo(stored);
    if (replyCame) AppUtils::downImageWithStringRul(stored["style"]["img"]["wuxinhao"]);
    commonInfoReady();
}

void StartupChain::applyCommonInfo(const Value& info) {
    AppUtils& utils = AppUtils::sharedAppUtils();
    utils.setBaseDic(info);
    utils.setKAPI_BASE_URL(info["api_rootpath"]);
    utils.setKAPI_METHOD(info["api_functions"]);
    utils.setKAPI_KEY(info["app_key"]);
    ColorConfig::shared().setColorModel(ColorModel::colorWithDict(info["style"]["color"]));
}

void StartupChain::commonInfoReady() {
    sendSuccess();
    loadUserInfo();
    getIntropageTemplates();
}

// --- Step 2 ---

void StartupChain::loadUserInfo() {
    const Value params = Value::dictionary({{"mobile_model", AppUtils::getDevices()}});
    auto self = shared_from_this();
    AFClient::POST_Path(
        AppUtils::getApiPath(kUserInfoFunction), params, nullptr,
        [self](const Value& reply, const std::string&) {
            const Value data = ReplyStatus::trueData(reply);
            if (!data.exists()) {
                self->userInfoErrorActionWithMethod(kUserInfoFunction);
                return;
            }
            AppUtils::setConfigure(kUserInfoFile, data);
            const Value city = data["city"];
            if (city.isBlank()) {
                self->loadBaseUserInfo();
                self->sendSuccess();
            } else {
                self->loadMainInfo(city);
            }
        },
        [self](const HttpError&) { self->userInfoErrorActionWithMethod(kUserInfoFunction); });
}

// --- Step 3 ---

void StartupChain::loadMainInfo(const Value& city) {
    // The version of the common information as it was at launch, not the one this run may have fetched.
    const Value launchVersion = launchBaseDic_["updated_time"];
    std::optional<std::string> updatetime;
    if (launchVersion.exists() && !launchVersion.isNull()) updatetime = launchVersion.text();

    auto self = shared_from_this();
    MainInfoLoader::loadMainInfo(
        city, updatetime,
        [self](const Value&) {
            self->loadBaseUserInfo();
            self->sendSuccess();
        },
        [self](const Value&) { self->userInfoErrorActionWithMethod(MainInfoLoader::kFunction); },
        [self](const HttpError&) { self->userInfoErrorActionWithMethod(MainInfoLoader::kFunction); });
}

void StartupChain::userInfoErrorActionWithMethod(const std::string& name) {
    const Value stored = AppUtils::getConfigureWithName(MainInfoLoader::kFile);
    if (!stored.isDictionary()) {
        sendFailedWithMethod(name);
        return;
    }
    MainInfoLoader::apply(stored);
    loadBaseUserInfo();
    sendSuccess();
}

// --- Step 4 ---

void StartupChain::loadBaseUserInfo() {
    auto self = shared_from_this();
    auto fallBack = [self] {
        const Value stored = AppUtils::getConfigureWithName(BaseUserInfoLoader::kFile);
        if (!stored.isDictionary()) {
            self->sendFailedWithMethod(BaseUserInfoLoader::kFunction);
            return;
        }
        AppUtils::sharedAppUtils().setBaseUserInfo(stored);
        self->sendSuccess();
    };
    BaseUserInfoLoader::loadBaseUserInfo([self](const Value&) { self->sendSuccess(); },
                                         [fallBack](const Value&) { fallBack(); },
                                         [fallBack](const HttpError&) { fallBack(); });
}

// --- Side fetch ---

void StartupChain::getIntropageTemplates() { IntroTemplatesFetch::getIntropageTemplates(); }

// --- Outcomes ---

void StartupChain::sendSuccess() { NotificationCenter::defaultCenter().post(kLoadSuccess); }

void StartupChain::sendFailedWithMethod(const std::string& name) {
    showErrorMessageWithString(kFailureText);
    NotificationCenter::defaultCenter().post(kLoadFail, name);
}

void StartupChain::showErrorMessageWithString(const std::string& text) {
    auto window = window_.lock();
    BannerPresenter::showError(text, "", window ? window->rootViewController() : nullptr);
}

// --- Reload ---

void StartupChain::appReLoadData(const Notification& notification) {
    if (!notification.object.isText()) return;
    const std::string& step = notification.object.string();
    if (step == kCommonInfoFunction)
        loadBaseData();
    else if (step == kUserInfoFunction)
        loadUserInfo();
    else if (step == MainInfoLoader::kFunction)
        loadMainInfo(AppUtils::getConfigureWithName(kUserInfoFile)["city"]);
    else if (step == BaseUserInfoLoader::kFunction)
        loadBaseUserInfo();
}
