#include "account/LoginViewController.h"

#include "account/AccountFormLook.h"
#include "account/LoginBootstrap.h"
#include "account/TabBarEntry.h"
#include "core/ScreenRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/UsingPlatform.h"

void LoginViewController::viewDidLoad() {
    const double width = view()->bounds().size.width;
    const double height = Screen::main().size().height - AccountFormLook::kHeaderHeight;
    buildForm("用户登录", Rect(0, AccountFormLook::kHeaderHeight, width, height));

    form_ = SignInForm::build(form(), width, "登录", weakAction(&LoginViewController::loginAction),
                              weakAction(&LoginViewController::searchPwdAction));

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
    if (const auto failure = form_.failure()) {
        showMessageWithString(*failure);
        return;
    }
    chain_->start(ApiCall(SignInForm::kFunction, form_.request()));
}

void LoginViewController::accessHome() {
    // Once signed in, the kept screen must not offer the password to whoever comes next.
    valCodeText()->setText("");
    after(TabBarEntry::kReturnDelay, weakAction(&LoginViewController::pop));
    TabBarEntry::enterAfterSignIn(shared_from_this());
}

void LoginViewController::searchPwdAction() {
    endEdite();
    if (auto navigation = navigationController()) {
        navigation->pushViewController(ScreenRegistry::shared().makeScreen("searchPwdViewController"), true);
    }
}
