#include "core/ChildTwoViewController.h"

#include "core/AFClient.h"
#include "core/AppUtils.h"
#include "core/BannerHost.h"
#include "core/ColorConfig.h"
#include "core/MainInfoLoader.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/PushClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/WebView.h"

namespace {

constexpr const char* kNoNetwork = "似乎已断开与互联网的连接";

// The server's text of a value; an absent one is "" rather than "(null)".
std::string serverText(const Value& value) { return value.isMissing() || value.isNull() ? std::string() : value.text(); }

void toggleStatusBar(bool animated) {
    Application& app = Application::shared();
    app.setStatusBarStyle(
        app.statusBarStyle() == StatusBarStyle::Default ? StatusBarStyle::LightContent : StatusBarStyle::Default,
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

std::shared_ptr<BannerHost> ChildTwoViewController::bannerHost() const {
    if (auto host = std::dynamic_pointer_cast<BannerHost>(tabBarController())) return host;
    return replyBannerHost_.lock();
}

void ChildTwoViewController::showErrorMessageWithString(const std::string& text) {
    if (auto host = bannerHost()) host->showErrorMessage(text);
}

void ChildTwoViewController::showSuccessMessageWithString(const std::string& text) {
    if (auto host = bannerHost()) host->showSuccessMessage(text);
}

void ChildTwoViewController::handleReply(const std::function<void()>& body) {
    const std::weak_ptr<BannerHost> outer = replyBannerHost_;
    replyBannerHost_ = bannerHost();
    body();
    replyBannerHost_ = outer;
}

void ChildTwoViewController::hideIndicator() {
    const std::shared_ptr<View> host = std::move(indicatorHost_);
    if (host) ProgressHUD::hide(host);
}

void ChildTwoViewController::updateUserInfoWithDictionary(const Value& changes) {
    const std::shared_ptr<ChildTwoViewController> self = sharedSelf();
    const Value sent = changes.deepCopy();
    if (const auto navigation = navigationController()) {
        indicatorHost_ = navigation->view();
        ProgressHUD::show(indicatorHost_);
    }
    AFClient::POST_Path(
        AppUtils::getApiPath("update_userinfo"), sent, nullptr,
        [self, sent](const Value& reply, const std::string&) {
            self->handleReply([&] {
                if (!reply["status"].boolValue()) {
                    self->hideIndicator();
                    self->showErrorMessageWithString(serverText(reply["error"]["error_msg"]));
                    return;
                }
                const Value record = reply["data"]["userinfo"];
                if (!sent.contains("update_city")) {
                    self->hideIndicator();
                    AppUtils::setConfigure("userInfo", record);
                    NotificationCenter::defaultCenter().post("updatesub");
                    self->pop();
                } else {
                    self->nuDic_ = record;
                    self->loadMainInfo(record["city"]);  // the city as the server returns it
                }
                if (sent.contains("oldpassword")) self->showSuccessMessageWithString("密码修改成功");
                if (sent.contains("nickname")) self->showSuccessMessageWithString("修改昵称成功");
                if (sent.contains("mobile")) self->showSuccessMessageWithString("修改手机号成功");
                if (sent.contains("subject") || sent.contains("exam")) {
                    AppUtils::removeConfigureWithName("mycollect");
                    AppUtils::removeConfigureWithName("mywrong");
                }
            });
        },
        [self](const HttpError&) {
            self->handleReply([&] {
                self->hideIndicator();
                self->showErrorMessageWithString(kNoNetwork);
            });
        });
}

void ChildTwoViewController::loadMainInfo(const Value& city) {
    const std::shared_ptr<ChildTwoViewController> self = sharedSelf();
    if (AppUtils::valString(city)) {
        // A record without a city gives the reload nothing to ask for: nothing is stored, the screen stays.
        hideIndicator();
        showErrorMessageWithString("数据加载失败，请检查网络状态");
        return;
    }
    MainInfoLoader::loadMainInfo(
        city, std::string(),  // always asks afresh: no version
        [self](const Value&) {
            self->handleReply([&] {
                self->hideIndicator();
                AppUtils::setConfigure("userInfo", self->nuDic_);
                self->showSuccessMessageWithString("城市修改成功");
                PushClient::shared().setTagsAndAlias({serverText(self->nuDic_["city"])},
                                                     serverText(AppUtils::sharedAppUtils().baseUserInfo()["uid"]),
                                                     AppUtils::tagsAliasHandler());
                NotificationCenter::defaultCenter().post("updatesub");
                self->pop();
            });
        },
        [self](const Value& reply) {
            self->handleReply([&] {
                self->hideIndicator();  // the stored record keeps the old city
                self->showErrorMessageWithString(serverText(reply["error"]["error_msg"]));
            });
        },
        [self](const HttpError&) {
            self->handleReply([&] {
                self->hideIndicator();
                self->showErrorMessageWithString(kNoNetwork);
            });
        });
}
