/*
 * Builds the in-app sign-in form as wide as the main screen, with content one point taller than
 * its scroll area, then adds the sign-in button.
 */
#include "account/OldLoginVC.h"

#include "account/AccountFormLook.h"
#include "platform/ui/Screen.h"
#include "platform/UsingPlatform.h"

void OldLoginVC::viewDidLoad() {
    const double width = view()->bounds().size.width;
    const double height = AccountFormLook::heightUnderHeader();
    AccountFormFields& fields = buildForm("登录", Rect(0, 0, Screen::main().size().width, height));
    fields.scroll()->setContentSize(Size{width, height + 1});
    buildSignIn(width, "登 录");
}
