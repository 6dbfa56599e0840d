/*
 * Lays the sign-in form out in the scroll view, inset 30 from each side, and reads back the phone
 * and password for the check and for the request sent to kFunction. build fills a fresh
 * SignInForm's two field pointers, so failure and request need a built form.
 */
#include "account/SignInForm.h"

#include "account/AccountFormLook.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/UsingPlatform.h"

SignInForm SignInForm::build(AccountFormFields& form, double width, const std::string& signInTitle,
                             std::function<void()> signIn, std::function<void()> forgotPassword) {
    const std::shared_ptr<ScrollView>& scroll = form.scroll();
    // With width 320, the fields are 260 wide and run from x 30 to 290.
    const double fieldWidth = width - 60;
    SignInForm built;
    scroll->addSubview(AccountFormLook::caption("手机号 :", Rect(30, 20, fieldWidth, 20)));
    // Only the password field gets a tag; the phone field is created without one.
    built.phone_ = form.addField(Rect(30, 50, fieldWidth, 40), "dl_sjh", KeyboardType::NumberPad, false);
    scroll->addSubview(AccountFormLook::caption("密码 :", Rect(30, 100, fieldWidth, 20)));
    built.password_ = form.addField(Rect(30, 130, fieldWidth, 40), "dl_mm", KeyboardType::Default, true, kPasswordTag);
    scroll->addSubview(AccountFormLook::filledButton(signInTitle, Rect(30, 195, fieldWidth, 40),
                                                     AccountFormLook::kSignInButtonFontSize, std::move(signIn)));
    // The link sits at x width − 100 and is 70 wide, so it ends at width − 30, the right edge of
    // the fields.
    scroll->addSubview(
        AccountFormLook::textButton("忘记密码", Rect(width - 100, 255, 70, 25), std::move(forgotPassword)));
    return built;
}

AccountFormValidator::Failure SignInForm::failure() const {
    return AccountFormValidator::signIn(phone_->text(), password_->text());
}

Value SignInForm::request() const {
    return Value::dictionary({{"mobile", phone_->text()}, {"password", password_->text()}});
}
