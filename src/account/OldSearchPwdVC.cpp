#include "account/OldSearchPwdVC.h"

#include "account/WeakAction.h"
#include "platform/ui/Screen.h"
#include "platform/UsingPlatform.h"

void OldSearchPwdVC::viewDidLoad() {
    const double formWidth = view()->bounds().size.width - 60;
    AccountFormFields& fields = buildForm("找回密码", Rect(30, 0, formWidth, Screen::main().size().height - 64));
    form_ = RecoveryForm::build(
        fields, formWidth, RecoveryForm::kRecoveryTexts, codeButtonConfig("forget_password_verificationcode"),
        weakAction(std::static_pointer_cast<OldSearchPwdVC>(shared_from_this()), &OldSearchPwdVC::submitAction));
}

void OldSearchPwdVC::submitAction() { signInWith(form_, RecoveryForm::kFunction); }
