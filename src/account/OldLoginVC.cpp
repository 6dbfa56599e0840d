#include "account/OldLoginVC.h"

#include "account/AccountFormLook.h"
#include "account/WeakAction.h"
#include "core/ScreenRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/UsingPlatform.h"

void OldLoginVC::viewDidLoad() {
    const double width = view()->bounds().size.width;
    const double height = AccountFormLook::heightUnderHeader();
    AccountFormFields& fields = buildForm("登录", Rect(0, 0, Screen::main().size().width, height));
    fields.scroll()->setContentSize(Size{width, height + 1});

    auto self = std::static_pointer_cast<OldLoginVC>(shared_from_this());
    form_ = SignInForm::build(fields, width, "登 录", weakAction(self, &OldLoginVC::loginAction),
                              weakAction(self, &OldLoginVC::searchPwdAction));
}

void OldLoginVC::loginAction() { signInWith(form_, SignInForm::kFunction); }

void OldLoginVC::searchPwdAction() {
    endEditingAction();
    if (auto navigation = navigationController()) {
        navigation->pushViewController(ScreenRegistry::shared().makeScreen("OldSearchPwdVC"), true);
    }
}
