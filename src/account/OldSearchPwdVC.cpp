/*
 * Builds the in-app recovery form, inset 30 on each side (width minus 60), with the
 * forgotten-password code button. Its submit goes through the same signInWith path the in-app
 * sign-in uses.
 */
#include "account/OldSearchPwdVC.h"

#include "account/AccountFormLook.h"
#include "platform/UsingPlatform.h"

void OldSearchPwdVC::viewDidLoad() {
    const double formWidth = view()->bounds().size.width - 60;
    AccountFormFields& fields = buildForm("找回密码", Rect(30, 0, formWidth, AccountFormLook::heightUnderHeader()));
    form_ = RecoveryForm::build(fields, formWidth, RecoveryForm::kRecoveryTexts,
                                codeButtonConfig("forget_password_verificationcode"),
                                weakAction(&OldSearchPwdVC::submitAction));
}

void OldSearchPwdVC::submitAction() { signInWith(form_, RecoveryForm::kFunction); }
