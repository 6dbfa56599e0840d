#include "account/searchPwdViewController.h"

#include "account/AccountFormLook.h"
#include "account/AccountFormValidator.h"
#include "account/LoginBootstrap.h"
#include "account/SmsCodeButton.h"
#include "account/TabBarEntry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/UsingPlatform.h"

namespace {
// The form scrolls even when it fits.
constexpr double kTallestFittingForm = 445;
constexpr double kShortFormContentHeight = 465;
}  // namespace

void searchPwdViewController::viewDidLoad() {
    const double width = view()->bounds().size.width;
    const double formWidth = width - 60;
    const double height = Screen::main().size().height - AccountFormLook::kHeaderHeight;
    buildForm("找回密码", Rect(30, AccountFormLook::kHeaderHeight, formWidth, height));
    scroll()->setContentSize(
        Size{formWidth, height > kTallestFittingForm ? height + 1 : kShortFormContentHeight});

    scroll()->addSubview(AccountFormLook::caption("您的手机号 :", Rect(0, 20, formWidth, 20)));
    phone_ = addField(Rect(0, 50, formWidth, 40), "wjmm_sjh", KeyboardType::NumberPad, false, kPhoneTag);
    scroll()->addSubview(AccountFormLook::caption("验证码 :", Rect(0, 115, formWidth, 20)));
    code_ = addField(Rect(0, 145, formWidth, 40), "wjmm_yzm", KeyboardType::NumberPad, false, kCodeTag);
    scroll()->addSubview(AccountFormLook::caption("新密码 :", Rect(0, 210, formWidth, 20)));
    password_ = addField(Rect(0, 240, formWidth, 40), "wjmm_xmm", KeyboardType::Default, true, kPasswordTag);
    scroll()->addSubview(AccountFormLook::caption("重复新密码 :", Rect(0, 305, formWidth, 20)));
    repeat_ = addField(Rect(0, 335, formWidth, 40), "wjmm_cfxmm", KeyboardType::Default, true, kRepeatTag);
    scroll()->addSubview(AccountFormLook::filledButton("提 交", Rect(0, 405, formWidth, 40),
                                                       weakAction(&searchPwdViewController::submitAction)));

    std::weak_ptr<searchPwdViewController> weak = std::static_pointer_cast<searchPwdViewController>(shared_from_this());
    auto showError = [weak](const std::string& text) {
        if (auto self = weak.lock()) self->showMessageWithString(text);
    };
    SmsCodeButton::Config config;
    config.function = "forget_password_verificationcode";
    config.phone = [weak] { return weak.lock() ? weak.lock()->phone_->text() : std::string(); };
    config.endEditing = weakAction(&searchPwdViewController::endEdite);
    config.hudHost = [weak] { return weak.lock() ? weak.lock()->view() : nullptr; };
    config.showError = showError;
    codeButton_ = SmsCodeButton::make(std::move(config), Rect(formWidth - 90, 50, 90, 40));
    scroll()->addSubview(codeButton_->button());

    LoginBootstrap::Road road;
    road.hudView = view();
    road.showFailure = showError;
    road.finished = weakAction(&searchPwdViewController::accessHomeAction);
    chain_ = LoginBootstrap::make(std::move(road));
}

void searchPwdViewController::viewWillAppear(bool /*animated*/) { codeButton_->resume(); }

void searchPwdViewController::viewDidDisappear(bool /*animated*/) { codeButton_->pause(); }

void searchPwdViewController::submitAction() {
    endEdite();
    const std::string phone = phone_->text();
    const std::string code = code_->text();
    const std::string password = password_->text();
    if (const auto failure = AccountFormValidator::passwordRecovery(phone, code, password, repeat_->text())) {
        showMessageWithString(*failure);
        return;
    }
    chain_->start(ApiCall("forget_password_submit",
                          Value::dictionary({{"mobile", phone}, {"mobile_verificationcode", code},
                                             {"newpassword", password}})));
}

void searchPwdViewController::accessHomeAction() {
    TabBarEntry::enterAfterSignIn(shared_from_this(), weakAction(&searchPwdViewController::popRoot));
}

void searchPwdViewController::popRoot() {
    endEdite();
    if (auto navigation = navigationController()) navigation->popToRootViewController(true);
}
