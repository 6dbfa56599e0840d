#pragma once
// Password recovery from inside the app, pushed by the in-app sign-in's "忘记密码": the recovery form
// sent with `forget_password_submit`, then the sign-in chain with its records held as the in-app
// sign-in holds them.

#include <memory>

#include "account/InAppFormViewController.h"
#include "account/RecoveryForm.h"

class OldSearchPwdVC : public InAppFormViewController {
public:
    void viewDidLoad() override;

    void submitAction();

    const std::shared_ptr<SmsCodeButton>& codeButton() const { return form_.codeButton(); }

    std::string typeName() const override { return "OldSearchPwdVC"; }

private:
    RecoveryForm form_;
};
