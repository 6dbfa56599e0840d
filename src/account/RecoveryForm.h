#pragma once
// The phone-code-password form of password recovery (before the tab bar and inside it) and of guest
// completion: the phone number with the SMS code button over its right end, the code, a password typed
// twice and "提 交", each field found by its tag. The forms differ in two captions and two placeholders.

#include <functional>
#include <memory>
#include <string>

#include "account/AccountFormFields.h"
#include "account/AccountFormValidator.h"
#include "account/SmsCodeButton.h"
#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class RecoveryForm {
public:
    enum Tag { kPhoneTag = 1, kCodeTag = 2, kPasswordTag = 3, kRepeatTag = 4 };
    // Where the form's last button ends.
    static constexpr double kFormEnd = 445;
    static constexpr const char* kFunction = "forget_password_submit";

    struct Texts {
        const char* passwordCaption;
        const char* repeatCaption;
        const char* phonePlaceholderKey;
        const char* repeatPlaceholderKey;
    };
    static constexpr Texts kRecoveryTexts{"新密码 :", "重复新密码 :", "wjmm_sjh", "wjmm_cfxmm"};
    static constexpr Texts kCompletionTexts{"登录密码 :", "重复密码 :", "yz_sjh", "zc_cfxmm"};

    // Lays the form out in `form` (x 0, `width` wide) and sizes its content; the code button asks for
    // a code to the phone field's text.
    static RecoveryForm build(AccountFormFields& form, double width, const Texts& texts, SmsCodeButton::Config code,
                              std::function<void()> submit);
    // The content height that lets a form ending at `formEnd` always be dragged in a scroll view of
    // `scrollHeight`.
    static double contentHeight(double scrollHeight, double formEnd);

    // The check of the typed form; nothing when it may be sent.
    AccountFormValidator::Failure failure() const;
    // The parameters of kFunction (recovery) from the typed form.
    Value request() const;
    std::string phone() const { return phone_->text(); }
    std::string code() const { return code_->text(); }
    std::string password() const { return password_->text(); }
    const std::shared_ptr<SmsCodeButton>& codeButton() const { return codeButton_; }

private:
    std::shared_ptr<TextField> phone_;
    std::shared_ptr<TextField> code_;
    std::shared_ptr<TextField> password_;
    std::shared_ptr<TextField> repeat_;
    std::shared_ptr<SmsCodeButton> codeButton_;
};
