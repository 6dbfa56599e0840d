#include "account/ModifyTelVC.h"

#include "account/AccountFormValidator.h"
#include "account/AccountViews.h"
#include "core/ApiCall.h"
#include "core/AppUtils.h"
#include "core/ColorConfig.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"
#include "platform/UsingPlatform.h"

namespace {

std::string placeholderText(const char* key) {
    return AccountViews::serverText(AppUtils::sharedAppUtils().baseDic()["placeholder_text"][key]);
}

}  // namespace

void ModifyTelVC::viewDidLoad() {
    ProfileEditorViewController::viewDidLoad();
    setTitle("修改手机号");
    EditorFieldRow& phone = addRow(20, "手机号 : ", 60, placeholderText("yz_sjh"));
    phone.field()->setKeyboardType(KeyboardType::NumberPad);
    auto codeArea = std::make_shared<View>(Rect(0, 0, 90, EditorFieldRow::kHeight));
    codeArea->setBackgroundColor(std::nullopt);
    valCodeBtn_ = std::make_shared<Button>(Rect(0, 0, 80, EditorFieldRow::kHeight));
    valCodeBtn_->titleLabel()->setFont(Font::system(15));
    std::weak_ptr<ViewController> weak = weak_from_this();
    valCodeBtn_->addTarget(ControlEvent::TouchUpInside, [weak](const std::shared_ptr<Control>&) {
        if (auto self = std::static_pointer_cast<ModifyTelVC>(weak.lock())) self->getValCodeAction();
    });
    codeArea->addSubview(valCodeBtn_);
    phone.field()->setRightView(codeArea);
    phone.field()->setRightViewMode(TextFieldViewMode::Always);

    const double codeTop = phone.field()->frame().maxY() + 12;
    EditorFieldRow& code = addRow(codeTop, "验证码 : ", 60, placeholderText("yz_yzm"));
    code.field()->setKeyboardType(KeyboardType::NumberPad);
    addConfirmButton("完成", code.bottom() + kButtonGap);

    countdown_.setOnChange([weak] {
        if (auto self = std::static_pointer_cast<ModifyTelVC>(weak.lock())) self->showCountdown();
    });
    showCountdown();
}

void ModifyTelVC::viewWillAppear(bool animated) {
    ProfileEditorViewController::viewWillAppear(animated);
    countdown_.resume();
}

void ModifyTelVC::viewWillDisappear(bool animated) {
    ProfileEditorViewController::viewWillDisappear(animated);
    countdown_.pause();
}

void ModifyTelVC::showCountdown() {
    const ColorConfig& colors = ColorConfig::shared();
    valCodeBtn_->setTitle(countdown_.title());
    valCodeBtn_->setUserInteractionEnabled(countdown_.isEnabled());
    std::optional<Color> color = colors.bgcolor_1();
    if (countdown_.state() == SmsCodeCountdown::State::Waiting) color = Color::lightGray();
    if (countdown_.state() == SmsCodeCountdown::State::ReadyAgain) color = colors.bgcolor_2();
    valCodeBtn_->setTitleColor(color.value_or(Color::black()));
}

void ModifyTelVC::getValCodeAction() {
    const std::string phone = textOf(0);
    if (!passes(AccountFormValidator::codeRequest(phone, AccountFormValidator::CodePhoneRule::ElevenUnits))) return;
    if (!countdown_.beginRequest()) return;
    const auto self = std::static_pointer_cast<ModifyTelVC>(shared_from_this());
    const std::shared_ptr<TabBarController> tabs = tabBarController();
    ApiCall(kCodeFunction, Value::dictionary({{"mobile", phone}}))
        .forScreen(self)
        .indicatorOn(tabs ? tabs->view() : nullptr)
        .send(
            [self](const Value&) {
                self->countdown_.requestAccepted();
                self->showSuccessMessageWithString("验证码发送成功");
            },
            [self](const ApiReply& reply) {
                self->countdown_.requestFailed();
                self->showErrorMessageWithString(reply.error_msg());
            },
            [self](const HttpError&) {
                self->countdown_.requestFailed();
                self->showErrorMessageWithString(ApiCall::kNoNetwork);
            });
}

void ModifyTelVC::submitAction() {
    const std::string phone = textOf(0);
    const std::string code = textOf(1);
    if (passes(AccountFormValidator::phoneChange(phone, code))) {
        updateUserInfoWithDictionary(Value::dictionary({{"mobile", phone}, {"mobile_verificationcode", code}}));
    }
}
