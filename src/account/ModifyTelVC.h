#pragma once
// The phone-number editor "修改手机号": the new number with its SMS code button (a number of exactly 11
// characters; the countdown shown in the title colour, the success banner after it starts), then the code.

#include <memory>

#include "account/ProfileEditorViewController.h"
#include "account/SmsCodeButton.h"

class ModifyTelVC : public ProfileEditorViewController {
public:
    static constexpr const char* kCodeFunction = "send_mobile_verificationcode";

    void viewDidLoad() override;
    void submitAction() override;
    void getValCodeAction();

    const std::shared_ptr<Button>& valCodeBtn() const { return codeButton_->button(); }
    std::string typeName() const override { return "ModifyTelVC"; }

private:
    SmsCodeButton::Config codeButtonConfig();

    std::shared_ptr<SmsCodeButton> codeButton_;
};
