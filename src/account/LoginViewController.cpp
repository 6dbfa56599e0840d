#include "account/LoginViewController.h"

#include "account/AccountFormLook.h"
#include "account/AccountFormValidator.h"
#include "account/LoginBootstrap.h"
#include "account/TabBarEntry.h"
#include "core/ScreenRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/UsingPlatform.h"

void LoginViewController::viewDidLoad() {
    const double width = view()->bounds().size.width;
    const double height = Screen::main().size().height - AccountFormLook::kHeaderHeight;
    buildForm("用户登录", Rect(0, AccountFormLook::kHeaderHeight, width, height));

    const double fieldWidth = width - 60;
    scroll()->addSubview(AccountFormLook::caption("手机号 :", Rect(30, 20, fieldWidth, 20)));
    telText_ = addField(Rect(30, 50, fieldWidth, 40), "dl_sjh", KeyboardType::NumberPad, false);
    scroll()->addSubview(AccountFormLook::caption("密码 :", Rect(30, 100, fieldWidth, 20)));
    valCodeText_ = addField(Rect(30, 130, fieldWidth, 40), "dl_mm", KeyboardType::Default, true, kPasswordTag);
    scroll()->addSubview(AccountFormLook::filledButton("登录", Rect(30, 195, fieldWidth, 40),
                                                       weakAction(&LoginViewController::loginAction)));
    scroll()->addSubview(AccountFormLook::textButton("忘记密码", Rect(width - 100, 255, 70, 25),
                                                     weakAction(&LoginViewController::searchPwdAction)));

    std::weak_ptr<LoginViewController> weak = std::static_pointer_cast<LoginViewController>(shared_from_this());
    LoginBootstrap::Road road;
    road.hudView = view();
    road.showFailure = [weak](const std::string& text) {
        if (auto self = weak.lock()) self->showMessageWithString(text);
    };
    road.finished = weakAction(&LoginViewController::accessHome);
    chain_ = LoginBootstrap::make(std::move(road));
}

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
    TabBarEntry::enterAfterSignIn(shared_from_this(), weakAction(&LoginViewController::pop));
}

void LoginViewController::searchPwdAction() {
    endEdite();
    if (auto navigation = navigationController()) {
        navigation->pushViewController(ScreenRegistry::shared().makeScreen("searchPwdViewController"), true);
    }
}
