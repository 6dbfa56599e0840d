#pragma once
// The sign-in screen the launch chooser pushes for "登录": a phone number and a password sent with
// `bind_user`, then the sign-in chain to the tab bar. The chooser keeps one instance, so the typed phone
// stays between visits; the password is cleared once a sign-in succeeded.

#include <memory>

#include "account/AccountFormViewController.h"
#include "account/SignInForm.h"

class LoginBootstrap;

class LoginViewController : public AccountFormViewController {
public:
    static constexpr int kPasswordTag = SignInForm::kPasswordTag;

    void viewDidLoad() override;

    void loginAction();
    void searchPwdAction();

    const std::shared_ptr<TextField>& telText() const { return form_.phone(); }
    const std::shared_ptr<TextField>& valCodeText() const { return form_.password(); }

    std::string typeName() const override { return "LoginViewController"; }

private:
    void accessHome();

    SignInForm form_;
    std::shared_ptr<LoginBootstrap> chain_;
};
