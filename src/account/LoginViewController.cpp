#include "account/LoginViewController.h"

#include "account/AccountFormLook.h"
#include "account/AccountFormValidator.h"
#include "account/LoginBootstrap.h"
#include "account/TabBarEntry.h"
#include "core/AppNotifications.h"
#include "core/ScreenRegistry.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/BannerPresenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"

LoginViewController::LoginViewController() = default;

LoginViewController::~LoginViewController() = default;

void LoginViewController::viewDidLoad() {
    setPrefersNavigationBarHidden(true);
    setInteractivePopDisabled(true);
    auto root = view();
    root->setBackgroundColor(Color::white());
    const double width = root->bounds().size.width;
    const double height = Screen::main().size().height;
    std::weak_ptr<LoginViewController> weak = std::static_pointer_cast<LoginViewController>(shared_from_this());
    auto call = [weak](void (LoginViewController::*action)()) {
        return [weak, action] {
            if (auto self = weak.lock()) ((*self).*action)();
        };
    };

    root->addSubview(AccountFormLook::header(width, "用户登录", call(&LoginViewController::pop)));

    scrollView_ = std::make_shared<ScrollView>(Rect(0, AccountFormLook::kHeaderHeight, width,
                                                    height - AccountFormLook::kHeaderHeight));
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setContentSize(Size(width, height - AccountFormLook::kHeaderHeight));
    scrollView_->setDelegate(weak);
    root->addSubview(scrollView_);

    const double fieldWidth = width - 60;
    scrollView_->addSubview(AccountFormLook::caption("手机号 :", Rect(30, 20, fieldWidth, 20)));
    telText_ = AccountFormLook::field(Rect(30, 50, fieldWidth, 40), AccountFormLook::placeholder("dl_sjh"),
                                      KeyboardType::NumberPad);
    telText_->setDelegate(weak);
    scrollView_->addSubview(telText_);
    scrollView_->addSubview(AccountFormLook::caption("密码 :", Rect(30, 100, fieldWidth, 20)));
    valCodeText_ = AccountFormLook::field(Rect(30, 130, fieldWidth, 40), AccountFormLook::placeholder("dl_mm"),
                                          KeyboardType::Default, true);
    valCodeText_->setTag(kPasswordTag);
    valCodeText_->setDelegate(weak);
    scrollView_->addSubview(valCodeText_);
    scrollView_->addSubview(
        AccountFormLook::filledButton("登录", Rect(30, 195, fieldWidth, 40), call(&LoginViewController::loginAction)));
    scrollView_->addSubview(AccountFormLook::textButton("忘记密码", Rect(width - 100, 255, 70, 25),
                                                        call(&LoginViewController::searchPwdAction)));

    root->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([weak](TapGestureRecognizer&) {
        if (auto self = weak.lock()) self->endEdite();
    }));

    LoginBootstrap::Road road;
    road.hudView = root;
    road.showFailure = [weak](const std::string& text) {
        if (auto self = weak.lock()) self->showMessageWithString(text);
    };
    road.finished = call(&LoginViewController::accessHome);
    chain_ = LoginBootstrap::make(std::move(road));
}

void LoginViewController::viewWillDisappear(bool /*animated*/) { endEdite(); }

void LoginViewController::loginAction() {
    endEdite();
    const std::string phone = telText_->text();
    const std::string password = valCodeText_->text();
    if (const auto failure = AccountFormValidator::signIn(phone, password)) {
        showMessageWithString(*failure);
        return;
    }
    chain_->start(ApiCall("bind_user", Value::dictionary({{"mobile", phone}, {"password", password}})));
}

void LoginViewController::accessHome() {
    // Once signed in, the kept screen must not offer the password to whoever comes next.
    valCodeText_->setText("");
    std::weak_ptr<LoginViewController> weak = std::static_pointer_cast<LoginViewController>(shared_from_this());
    RunLoop::main().after(kReturnDelay, [weak] {
        if (auto self = weak.lock()) self->pop();
    });
    NotificationCenter::defaultCenter().post(AppNotifications::kUpdateSub);
    TabBarEntry::present(shared_from_this());
}

void LoginViewController::searchPwdAction() {
    endEdite();
    if (auto navigation = navigationController()) {
        navigation->pushViewController(ScreenRegistry::shared().makeScreen("searchPwdViewController"), true);
    }
}

void LoginViewController::pop() {
    endEdite();
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

void LoginViewController::endEdite() {
    if (auto field = lastField_.lock(); field && field->isFirstResponder()) field->resignFirstResponder();
}

void LoginViewController::showMessageWithString(const std::string& text) {
    BannerPresenter::showError(text, "", shared_from_this());
}

void LoginViewController::textFieldDidBeginEditing(TextField& field) {
    lastField_ = std::static_pointer_cast<TextField>(field.shared_from_this());
}

bool LoginViewController::textFieldShouldReturn(TextField& field) {
    field.resignFirstResponder();
    return false;
}

void LoginViewController::scrollViewWillBeginDragging(ScrollView&) { endEdite(); }
