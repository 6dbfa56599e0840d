/*
 * Lays the recovery form out on a fixed vertical grid in the form's scroll view and later reads
 * the typed fields back for the check and the request. build fills the field pointers of a fresh
 * RecoveryForm. The code button is made last, after the phone field exists, because its phone
 * getter reads that field. failure and request read each field's current text, so they need a
 * built form.
 */
#include "account/RecoveryForm.h"

#include "account/AccountFormLook.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/UsingPlatform.h"

RecoveryForm RecoveryForm::build(AccountFormFields& form, double width, const Texts& texts, SmsCodeButton::Config code,
                                 std::function<void()> submit) {
    const std::shared_ptr<ScrollView>& scroll = form.scroll();
    // The content height must be set from the scroll view's own height, so build must run after
    // the scroll view has its frame.
    scroll->setContentSize(Size{width, contentHeight(scroll->frame().size.height, kFormEnd)});

    RecoveryForm built;
    scroll->addSubview(AccountFormLook::caption("您的手机号 :", Rect(0, 20, width, 20)));
    // Fields sit at y 50, 145, 240 and 335, 95 apart, each under a caption 30 higher. The submit
    // button runs from 405 to 445, which is kFormEnd.
    built.phone_ =
        form.addField(Rect(0, 50, width, 40), texts.phonePlaceholderKey, KeyboardType::NumberPad, false, kPhoneTag);
    scroll->addSubview(AccountFormLook::caption("验证码 :", Rect(0, 115, width, 20)));
    built.code_ = form.addField(Rect(0, 145, width, 40), "wjmm_yzm", KeyboardType::NumberPad, false, kCodeTag);
    scroll->addSubview(AccountFormLook::caption(texts.passwordCaption, Rect(0, 210, width, 20)));
    built.password_ = form.addField(Rect(0, 240, width, 40), "wjmm_xmm", KeyboardType::Default, true, kPasswordTag);
    scroll->addSubview(AccountFormLook::caption(texts.repeatCaption, Rect(0, 305, width, 20)));
    built.repeat_ =
        form.addField(Rect(0, 335, width, 40), texts.repeatPlaceholderKey, KeyboardType::Default, true, kRepeatTag);
    scroll->addSubview(AccountFormLook::filledButton("提 交", Rect(0, 405, width, 40),
                                                     AccountFormLook::kFormButtonFontSize, std::move(submit)));

    // The code button's phone getter holds the field weakly; once the field is gone it gives an
    // empty phone, which the validator then rejects.
    std::weak_ptr<TextField> phone = built.phone_;
    code.phone = [phone] {
        auto field = phone.lock();
        return field ? field->text() : std::string();
    };
    // The code button is 90 wide, flush with the right end of the phone field at the same y and
    // height. It is added after the field, so it lies on top of it.
    built.codeButton_ = SmsCodeButton::make(std::move(code), Rect(width - 90, 50, 90, 40));
    scroll->addSubview(built.codeButton_->button());
    return built;
}

double RecoveryForm::contentHeight(double scrollHeight, double formEnd) {
    // A scroll view 600 high gets content 601 high, one more than its height, so it can still be
    // dragged. A scroll view 400 high gets the form end plus 20, which is 465.
    return scrollHeight > formEnd ? scrollHeight + 1 : formEnd + 20;
}

AccountFormValidator::Failure RecoveryForm::failure() const {
    return AccountFormValidator::passwordRecovery(phone_->text(), code_->text(), password_->text(), repeat_->text());
}

// The repeated password is only compared by failure() and is not sent.
Value RecoveryForm::request() const {
    return Value::dictionary(
        {{"mobile", phone_->text()}, {"mobile_verificationcode", code_->text()}, {"newpassword", password_->text()}});
}
