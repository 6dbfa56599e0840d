#pragma once
// The sign-in screen the launch chooser pushes for "登录": a phone number and a password sent with
// `bind_user`, then the sign-in chain to the tab bar. The chooser keeps one instance, so the typed phone
// stays between visits; the password is cleared once a sign-in succeeded.

#include <memory>

#include "account/AccountFormViewController.h"
#include "account/SignInScreen.h"

class LoginBootstrap;

class LoginViewController : public SignInScreen<AccountFormViewController> {
public:
    LoginViewController() : SignInScreen("searchPwdViewController") {}

    void viewDidLoad() override;
    void loginAction() override;

    std::string typeName() const override { return "LoginViewController"; }

private:
    void accessHome();

    std::shared_ptr<LoginBootstrap> chain_;
};
