#pragma once
// Signing in with an existing account from inside the app, pushed by guest completion's "已有帐号登录":
// the sign-in form sent with `bind_user`, the records held until the chain is through, so a failed
// attempt leaves the guest's records as they were; a retry with the same inputs resumes at the failed
// step.

#include "account/InAppFormViewController.h"
#include "account/SignInScreen.h"

class OldLoginVC : public SignInScreen<InAppFormViewController> {
public:
    OldLoginVC() : SignInScreen("OldSearchPwdVC") {}

    void viewDidLoad() override;
    void loginAction() override { signInWith(form_, SignInForm::kFunction); }

    std::string typeName() const override { return "OldLoginVC"; }
};
