#include "core/ChildTwoViewController.h"

#include "core/ApiCall.h"
#include "core/AppNotifications.h"
#include "core/AppUtils.h"
#include "core/ColorConfig.h"
#include "core/RecordLoads.h"
#include "core/RecordStore.h"
#include "core/StartupChain.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/PushClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/WebView.h"
#include "platform/UsingPlatform.h"

namespace {

// The server's text of a value; an absent one is "" rather than "(null)".
std::string serverText(const Value& value) {
    return value.isMissing() || value.isNull() ? std::string() : value.text();
}

void toggleStatusBar(bool animated) {
    Application& app = Application::shared();
    app.setStatusBarStyle(app.statusBarStyle() == StatusBarStyle::Default ? StatusBarStyle::LightContent
                                                                          : StatusBarStyle::Default,
                          animated);
}

}  // namespace

ChildTwoViewController::ChildTwoViewController() = default;
ChildTwoViewController::~ChildTwoViewController() = default;

std::shared_ptr<ChildTwoViewController> ChildTwoViewController::sharedSelf() {
    return std::static_pointer_cast<ChildTwoViewController>(shared_from_this());
}

void ChildTwoViewController::loadView() {
    ViewController::loadView();
    view()->setBackgroundColor(Color::white());

    if (setNavStyle_) {
        auto title = std::make_shared<Label>(Rect(0, 0, view()->frame().width(), 44));
        title->setBackgroundColor(std::nullopt);
        title->setText("返回");
        title->setFont(Font::system(17));
        if (auto color = ColorConfig::shared().fontcolor_1()) title->setTextColor(*color);
        navigationItem()->setTitleView(title);
    }

    auto back = std::make_shared<Button>(Rect(0, 0, kBackArrowWidth, kBackArrowHeight));
    back->setBackgroundImage(Image::named("arrow_whrite"));
    std::weak_ptr<ViewController> weak = weak_from_this();
    back->addTarget(ControlEvent::TouchUpInside, [weak](const std::shared_ptr<Control>&) {
        if (auto self = std::static_pointer_cast<ChildTwoViewController>(weak.lock())) self->pop();
    });
    navigationItem()->setLeftBarButtonItem(BarButtonItem::withCustomView(back));
    banners_ = BannerRoute(shared_from_this());
}

void ChildTwoViewController::pop() {
    if (webBool_ && backWebView_ && backWebView_->canGoBack()) {
        backWebView_->goBack();
        return;
    }
    if (changeStatus_) toggleStatusBar(true);
    const std::shared_ptr<NavigationController> navigation = navigationController();
    if (!navigation) return;
    navigation->setNavigationBarHidden(backHiddenNav_, false);
    if (popToRoot_child_) {
        navigation->popToRootViewController(true);
    } else {
        navigation->popViewController(true);
    }
}

void ChildTwoViewController::changeStatusAction() { toggleStatusBar(false); }

void ChildTwoViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    banners_.host();  // notes the tab bar the screen is shown in, for banners raised after it leaves
}

std::shared_ptr<BannerHost> ChildTwoViewController::bannerHost() const { return banners_.host(); }

void ChildTwoViewController::showErrorMessageWithString(const std::string& text) { banners_.showError(text); }

void ChildTwoViewController::showSuccessMessageWithString(const std::string& text) { banners_.showSuccess(text); }

void ChildTwoViewController::updateUserInfoWithDictionary(const Value& changes) {
    const std::shared_ptr<ChildTwoViewController> self = sharedSelf();
    const Value sent = changes.deepCopy();
    // A success without the new user record is no success: refused, nothing stored, the screen stays.
    ApiCall(kUpdateUserInfoFunction, sent)
        .needsRecord("userinfo")
        .forScreen(self)
        .indicatorOn(indicatorHost())
        .send([self, sent](const Value& data) { self->userInfoUpdated(sent, data["userinfo"]); },
              [self](const ApiReply& reply) { self->showErrorMessageWithString(reply.error_msg()); },
              [self](const HttpError&) { self->showErrorMessageWithString(ApiCall::kNoNetwork); });
}

void ChildTwoViewController::userInfoUpdated(const Value& sent, const Value& record) {
    if (!sent.contains("update_city")) {
        AppUtils::setConfigure(RecordStore::kUserInfo, record);
        NotificationCenter::defaultCenter().post(AppNotifications::kUpdateSub);
        pop();
    } else {
        nuDic_ = record;
        loadMainInfo(record["city"]);  // the city as the server returns it
    }
    if (sent.contains("oldpassword")) showSuccessMessageWithString("密码修改成功");
    if (sent.contains("nickname")) showSuccessMessageWithString("修改昵称成功");
    if (sent.contains("mobile")) showSuccessMessageWithString("修改手机号成功");
    if (sent.contains("subject") || sent.contains("exam")) {
        AppUtils::removeConfigureWithName(RecordStore::kMycollect);
        AppUtils::removeConfigureWithName(RecordStore::kMywrong);
    }
}

void ChildTwoViewController::loadMainInfo(const Value& city) {
    if (AppUtils::valString(city)) {
        // A record without a city gives the reload nothing to ask for: nothing is stored, the screen stays.
        showErrorMessageWithString(StartupChain::kFailureText);
        return;
    }
    const std::shared_ptr<ChildTwoViewController> self = sharedSelf();
    RecordLoads::loadMainInfo(
        city, std::string(),  // always asks afresh: no version
        [self](const Value&) {
            AppUtils::setConfigure(RecordStore::kUserInfo, self->nuDic_);
            self->showSuccessMessageWithString("城市修改成功");
            PushClient::shared().setTagsAndAlias({serverText(self->nuDic_["city"])},
                                                 serverText(AppUtils::sharedAppUtils().baseUserInfo()["uid"]),
                                                 AppUtils::tagsAliasHandler());
            NotificationCenter::defaultCenter().post(AppNotifications::kUpdateSub);
            self->pop();
        },
        // The stored user record keeps the old city.
        [self](const ApiReply& reply) { self->showErrorMessageWithString(reply.error_msg()); },
        [self](const HttpError&) { self->showErrorMessageWithString(ApiCall::kNoNetwork); }, indicatorHost());
}

std::shared_ptr<View> ChildTwoViewController::indicatorHost() const {
    const std::shared_ptr<NavigationController> navigation = navigationController();
    return navigation ? navigation->view() : nullptr;
}
