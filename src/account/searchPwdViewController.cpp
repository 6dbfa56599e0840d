/*
 * Builds the recovery form under a header and sends the form's request through a LoginBootstrap
 * chain. When the chain finishes, the tab bar is entered from this screen. A delayed popRoot()
 * then clears the navigation stack from under it. Every callback handed out holds the screen
 * weakly.
 */
#include "account/searchPwdViewController.h"

#include "account/AccountFormLook.h"
#include "account/LoginBootstrap.h"
#include "account/SmsCodeButton.h"
#include "account/TabBarEntry.h"
#include "platform/ui/NavigationController.h"
#include "platform/UsingPlatform.h"

void searchPwdViewController::viewDidLoad() {
    const double width = view()->bounds().size.width;
    // The form keeps a 30-point margin on each side, starting at x = 30.
    const double formWidth = width - 60;
    const double height = AccountFormLook::heightUnderHeader();
    buildForm("找回密码", Rect(30, AccountFormLook::kHeaderHeight, formWidth, height),
              AccountFormLook::kRecoveryHeader);

    form_ = RecoveryForm::build(form(), formWidth, RecoveryForm::kRecoveryTexts,
                                SmsCodeButton::forScreen(shared_from_this(), "forget_password_verificationcode",
                                                         nullptr, SmsCodeButton::Indicator::ScreenView,
                                                         weakAction(&searchPwdViewController::endEdite)),
                                weakAction(&searchPwdViewController::submitAction));

    LoginBootstrap::Road recovery = road(view());
    // The chain's end is this screen's accessHomeAction(), held weakly like the other actions.
    recovery.finished = weakAction(&searchPwdViewController::accessHomeAction);
    chain_ = LoginBootstrap::make(std::move(recovery));
}

void searchPwdViewController::submitAction() {
    // When the form's check fails, nothing is sent.
    if (!checked(form_)) return;
    chain_->start(ApiCall(RecoveryForm::kFunction, form_.request()));
}

void searchPwdViewController::accessHomeAction() {
    // popRoot() is scheduled first, then the tab bar is presented. If the screen is gone by then,
    // the weak action does nothing.
    after(TabBarEntry::kReturnDelay, weakAction(&searchPwdViewController::popRoot));
    TabBarEntry::enterAfterSignIn(shared_from_this());
}

void searchPwdViewController::popRoot() {
    endEdite();
    if (auto navigation = navigationController()) navigation->popToRootViewController(true);
}
