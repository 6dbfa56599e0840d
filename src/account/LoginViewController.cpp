/*
 * Builds the sign-in form and its sign-in chain when the view loads, and starts the chain with the
 * form's request when the login action fires. When the chain finishes, accessHome clears the
 * password field, schedules a pop and enters the tab bar.
 */
#include "account/LoginViewController.h"

#include "account/AccountFormLook.h"
#include "account/LoginBootstrap.h"
#include "account/TabBarEntry.h"
#include "platform/ui/TextField.h"
#include "platform/UsingPlatform.h"

void LoginViewController::viewDidLoad() {
    const double width = view()->bounds().size.width;
    buildForm("用户登录", Rect(0, AccountFormLook::kHeaderHeight, width, AccountFormLook::heightUnderHeader()));
    buildSignIn(width, "登录");

    LoginBootstrap::Road signIn = road(view());
    signIn.finished = weakAction(&LoginViewController::accessHome);
    chain_ = LoginBootstrap::make(std::move(signIn));
}

void LoginViewController::loginAction() {
    // Nothing is sent unless the form passes its checks. chain_ exists only once viewDidLoad has
    // run.
    if (checked(form_)) chain_->start(ApiCall(SignInForm::kFunction, form_.request()));
}

void LoginViewController::accessHome() {
    // Once signed in, the kept screen must not offer the password to whoever comes next.
    valCodeText()->setText("");
    after(TabBarEntry::kReturnDelay, weakAction(&LoginViewController::pop));
    TabBarEntry::enterAfterSignIn(shared_from_this());
}
