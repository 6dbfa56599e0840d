#pragma once
// The sign-in screen the launch chooser pushes for "登录": a phone number and a password sent with
// `bind_user`, then the sign-in chain to the tab bar. The chooser keeps one instance, so the typed phone
// stays between visits; the password is cleared once a sign-in succeeded.

#include <memory>

#include "account/AccountFormViewController.h"

class LoginBootstrap;

class LoginViewController : public AccountFormViewController {
public:
    static constexpr int kPasswordTag = 5;

    void viewDidLoad() override;

    void loginAction();
    void searchPwdAction();

    const std::shared_ptr<TextField>& telText() const { return telText_; }
    const std::shared_ptr<TextField>& valCodeText() const { return valCodeText_; }

    std::string typeName() const override { return "LoginViewController"; }

private:
    void accessHome();

    std::shared_ptr<TextField> telText_;
    std::shared_ptr<TextField> valCodeText_;
    std::shared_ptr<LoginBootstrap> chain_;
};
