#pragma once
// Password recovery before the tab bar exists, pushed by the sign-in screen's "忘记密码": the phone
// number, an SMS code from the code button, a new password typed twice, sent with
// `forget_password_submit`. The reply signs the user in through the sign-in chain, whose end leaves only
// the launch chooser under the tab bar.

#include <memory>

#include "account/AccountFormViewController.h"
#include "account/RecoveryForm.h"

class LoginBootstrap;

class searchPwdViewController : public AccountFormViewController {
public:
    void viewDidLoad() override;

    void submitAction();
    // Pops the whole stack back to the launch chooser.
    void popRoot();

    const std::shared_ptr<SmsCodeButton>& codeButton() const { return form_.codeButton(); }

    std::string typeName() const override { return "searchPwdViewController"; }

private:
    void accessHomeAction();

    RecoveryForm form_;
    std::shared_ptr<LoginBootstrap> chain_;
};
