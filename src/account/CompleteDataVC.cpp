/*
 * Shows the form that completes a guest's account with a phone number, an SMS code and a password.
 * A submission that passes the form check sends the update-user-info call with the guest flag set
 * to "0". On success the returned user record is stored, the old-login notification is posted, the
 * done message is shown and the screen pops. Unless hiddenLogin_ is set, the screen also offers a
 * link to the sign-in screen.
 */
#include "account/CompleteDataVC.h"

#include "account/AccountFormLook.h"
#include "core/AppNotifications.h"
#include "core/AppUtils.h"
#include "core/RecordStore.h"
#include "core/ScreenRegistry.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/UsingPlatform.h"

void CompleteDataVC::viewDidLoad() {
    Application::shared().setStatusBarStyle(StatusBarStyle::LightContent, true);
    // The form keeps a 30-point margin on each side.
    const double formWidth = view()->bounds().size.width - 60;
    AccountFormFields& fields = buildForm("完善资料", Rect(30, 0, formWidth, AccountFormLook::heightUnderHeader()));

    SmsCodeButton::Config code = codeButtonConfig("send_mobile_verificationcode");
    // The success banner appears before the resend countdown starts.
    code.successBanner = SmsCodeButton::SuccessBanner::BeforeCountdown;
    form_ = RecoveryForm::build(fields, formWidth, RecoveryForm::kCompletionTexts, std::move(code),
                                weakAction(&CompleteDataVC::submitAction));

    // With hiddenLogin_ set, the screen has no login link and the scroll content keeps the size
    // the form gave it.
    if (hiddenLogin_) return;
    auto link =
        AccountFormLook::textButton(kLoginLink, Rect(0, 475, formWidth, 40), weakAction(&CompleteDataVC::loginAction));
    link->setContentHorizontalAlignment(ContentHorizontalAlignment::Center);
    link->titleLabel()->setFont(Font::system(16));
    fields.scroll()->addSubview(link);
    // Extends the scroll content to kFormEndWithLink so the link below the form can be scrolled
    // into view.
    fields.scroll()->setContentSize(
        Size{formWidth, RecoveryForm::contentHeight(fields.scroll()->frame().size.height, kFormEndWithLink)});
}

void CompleteDataVC::viewDidDisappear(bool animated) {
    InAppFormViewController::viewDidDisappear(animated);
    // The status change runs after the base class has handled the disappearance, and only when
    // needChangeStatus_ is set.
    if (needChangeStatus_) changeStatusAction();
}

void CompleteDataVC::submitAction() {
    // An invalid form sends nothing.
    if (!checked(form_)) return;
    const auto self = this->self<CompleteDataVC>();
    // A success without the new user record is refused: the guest's record is never replaced by nothing.
    ApiCall(kUpdateUserInfoFunction, Value::dictionary({{"mobile", form_.phone()},
                                                        {"mobile_verificationcode", form_.code()},
                                                        {"password", form_.password()},
                                                        {RecordStore::kGuestFlag, "0"}}))
        .needsRecord("userinfo")
        .forScreen(self)
        .indicatorOn(tabBarView())
        .send([self](const Value& data) { self->completeSuccess(data["userinfo"]); });
}

void CompleteDataVC::completeSuccess(const Value& record) {
    // The new record is stored before the notifications are posted, so their observers read the
    // completed user.
    RecordStore::shared().set(RecordStore::kUserInfo, record);
    NotificationCenter& centre = NotificationCenter::defaultCenter();
    centre.post(AppNotifications::kOldLogin);
    showSuccessMessageWithString(kDoneText);
    // Only a screen without the login link asks for the user to be reloaded.
    if (hiddenLogin_) centre.post(AppNotifications::kReloadUser);
    pop();
}

void CompleteDataVC::loginAction() {
    // Closes the keyboard before the sign-in screen is pushed.
    endEditingAction();
    auto signIn = ScreenRegistry::shared().makeScreen("OldLoginVC");
    // Pushes nothing when there is no navigation controller or the registry has no such screen.
    if (auto navigation = navigationController(); navigation && signIn) navigation->pushViewController(signIn, true);
}
