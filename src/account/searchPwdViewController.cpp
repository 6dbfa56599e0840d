#include "account/searchPwdViewController.h"

#include "account/AccountFormLook.h"
#include "account/LoginBootstrap.h"
#include "account/SmsCodeButton.h"
#include "account/TabBarEntry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/UsingPlatform.h"

void searchPwdViewController::viewDidLoad() {
    const double width = view()->bounds().size.width;
    const double formWidth = width - 60;
    const double height = Screen::main().size().height - AccountFormLook::kHeaderHeight;
    buildForm("找回密码", Rect(30, AccountFormLook::kHeaderHeight, formWidth, height));

    std::weak_ptr<searchPwdViewController> weak = std::static_pointer_cast<searchPwdViewController>(shared_from_this());
    auto showError = [weak](const std::string& text) {
        if (auto self = weak.lock()) self->showMessageWithString(text);
    };
    SmsCodeButton::Config code;
    code.function = "forget_password_verificationcode";
    code.endEditing = weakAction(&searchPwdViewController::endEdite);
    code.hudHost = [weak] { return weak.lock() ? weak.lock()->view() : nullptr; };
    code.showError = showError;
    form_ = RecoveryForm::build(form(), formWidth, RecoveryForm::kRecoveryTexts, std::move(code),
                                weakAction(&searchPwdViewController::submitAction));

    LoginBootstrap::Road road;
    road.hudView = view();
    road.showFailure = showError;
    road.finished = weakAction(&searchPwdViewController::accessHomeAction);
    chain_ = LoginBootstrap::make(std::move(road));
}

void searchPwdViewController::viewWillAppear(bool /*animated*/) { codeButton()->resume(); }

void searchPwdViewController::viewDidDisappear(bool /*animated*/) { codeButton()->pause(); }

void searchPwdViewController::submitAction() {
    endEdite();
    if (const auto failure = form_.failure()) {
        showMessageWithString(*failure);
        return;
    }
    chain_->start(ApiCall(RecoveryForm::kFunction, form_.request()));
}

void searchPwdViewController::accessHomeAction() {
    after(TabBarEntry::kReturnDelay, weakAction(&searchPwdViewController::popRoot));
    TabBarEntry::enterAfterSignIn(shared_from_this());
}

void searchPwdViewController::popRoot() {
    endEdite();
    if (auto navigation = navigationController()) navigation->popToRootViewController(true);
}
