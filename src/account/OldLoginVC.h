#pragma once
// Signing in with an existing account from inside the app, pushed by guest completion's "已有帐号登录":
// the sign-in form sent with `bind_user`, the records held until the chain is through, so a failed
// attempt leaves the guest's records as they were; a retry with the same inputs resumes at the failed
// step.

#include <memory>

#include "account/InAppFormViewController.h"
#include "account/SignInForm.h"

class OldLoginVC : public InAppFormViewController {
public:
    static constexpr int kPasswordTag = SignInForm::kPasswordTag;

    void viewDidLoad() override;

    void loginAction();
    void searchPwdAction();

    const std::shared_ptr<TextField>& telText() const { return form_.phone(); }
    const std::shared_ptr<TextField>& valCodeText() const { return form_.password(); }

    std::string typeName() const override { return "OldLoginVC"; }

private:
    SignInForm form_;
};
