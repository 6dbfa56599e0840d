/*
 * Phone-number editor: a number row with an SMS code button in its right view, and a code row
 * under it. The button's config reads the number from row 0 and ends editing through a weak handle
 * to this screen. getValCodeAction sends the code. submitAction sends the number and the code once
 * they pass the validator.
 */
#include "account/ModifyTelVC.h"

#include "account/AccountFormLook.h"
#include "account/AccountFormValidator.h"
#include "core/AppUtils.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/UsingPlatform.h"

void ModifyTelVC::viewDidLoad() {
    ProfileEditorViewController::viewDidLoad();
    setTitle("修改手机号");
    EditorFieldRow& phone = addRow(20, "手机号 : ", 60, AccountFormLook::placeholder("yz_sjh"));
    phone.field()->setKeyboardType(KeyboardType::NumberPad);
    // The area is 90 wide around the 80-wide button, leaving 10 beside it inside the field.
    auto codeArea = std::make_shared<View>(Rect(0, 0, 90, EditorFieldRow::kHeight));
    codeArea->setBackgroundColor(std::nullopt);
    codeButton_ = SmsCodeButton::make(codeButtonConfig(), Rect(0, 0, 80, EditorFieldRow::kHeight));
    codeButton_->button()->titleLabel()->setFont(Font::system(15));
    codeArea->addSubview(codeButton_->button());
    phone.field()->setRightView(codeArea);
    phone.field()->setRightViewMode(TextFieldViewMode::Always);

    // The code row starts 12 below the phone field's bottom.
    const double codeTop = phone.field()->frame().maxY() + 12;
    EditorFieldRow& code = addRow(codeTop, "验证码 : ", 60, AccountFormLook::placeholder("yz_yzm"));
    code.field()->setKeyboardType(KeyboardType::NumberPad);
    addConfirmButton("完成", code.bottom() + kButtonGap);
}

SmsCodeButton::Config ModifyTelVC::codeButtonConfig() {
    std::weak_ptr<ViewController> weak = weak_from_this();
    // Each call locks the weak handle and casts it back to this screen's own type. The result is
    // null once the screen is gone.
    auto screen = [weak] { return std::static_pointer_cast<ModifyTelVC>(weak.lock()); };
    // shared_from_this needs this screen to already be owned by a shared_ptr; otherwise it throws
    // std::bad_weak_ptr.
    SmsCodeButton::Config config = SmsCodeButton::forScreen(
        shared_from_this(), kCodeFunction,
        [screen] {
            auto self = screen();
            // Once the screen is gone the button gets an empty number.
            return self ? self->textOf(0) : std::string();
        },
        SmsCodeButton::Indicator::TabBarView,
        [screen] {
            if (auto self = screen()) self->view()->endEditing(true);
        });
    config.phoneRule = AccountFormValidator::CodePhoneRule::ElevenUnits;
    config.endEditingFirst = true;
    config.successBanner = SmsCodeButton::SuccessBanner::AfterCountdown;
    config.look = SmsCodeButton::Look::TitleColour;
    return config;
}

// Needs viewDidLoad to have created codeButton_.
void ModifyTelVC::getValCodeAction() { codeButton_->sendCode(); }

void ModifyTelVC::submitAction() {
    const std::string phone = textOf(0);
    const std::string code = textOf(1);
    if (passes(AccountFormValidator::phoneChange(phone, code))) {
        updateUserInfoWithDictionary(Value::dictionary({{"mobile", phone}, {"mobile_verificationcode", code}}));
    }
}
