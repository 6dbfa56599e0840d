#include "account/SmsCodeButton.h"

#include "core/ApiCall.h"
#include "core/ColorConfig.h"
#include "platform/ui/Button.h"
#include "platform/UsingPlatform.h"

namespace {
Color waitingGrey() { return Color::lightGray(); }
}  // namespace

std::shared_ptr<SmsCodeButton> SmsCodeButton::make(Config config, Rect frame) {
    auto made = std::shared_ptr<SmsCodeButton>(new SmsCodeButton(std::move(config)));
    made->build(frame);
    return made;
}

SmsCodeButton::SmsCodeButton(Config config) : config_(std::move(config)) {}

SmsCodeButton::~SmsCodeButton() = default;

void SmsCodeButton::build(Rect frame) {
    button_ = Button::create();
    button_->setFrame(frame);
    button_->setTag(kTag);
    button_->titleLabel()->setFont(Font::boldSystem(15));
    button_->setCornerRadius(5);
    std::weak_ptr<SmsCodeButton> weak = shared_from_this();
    button_->addTarget(ControlEvent::TouchUpInside, [weak](const std::shared_ptr<Control>&) {
        if (auto self = weak.lock()) self->sendCode();
    });
    countdown_.setOnChange([weak] {
        if (auto self = weak.lock()) self->refresh();
    });
    refresh();
}

void SmsCodeButton::refresh() {
    const std::optional<Color> formColour = ColorConfig::shared().bgcolor_2();
    const bool waiting = !countdown_.isEnabled();
    button_->setTitle(countdown_.title());
    button_->setEnabled(!waiting);
    button_->setUserInteractionEnabled(!waiting);
    if (config_.look == Look::Background) {
        button_->setTitleColor(Color::white());
        button_->setBackgroundColor(waiting ? std::optional<Color>(waitingGrey()) : formColour);
    } else {
        // The first title takes the app's main colour; after a countdown, the form colour.
        const std::optional<Color> ready =
            countdown_.state() == SmsCodeCountdown::State::Ready ? ColorConfig::shared().bgcolor_1() : formColour;
        button_->setTitleColor(waiting ? waitingGrey() : ready.value_or(waitingGrey()));
    }
}

void SmsCodeButton::sendCode() {
    if (config_.endEditingFirst && config_.endEditing) config_.endEditing();
    const std::string phone = config_.phone ? config_.phone() : std::string();
    if (const auto failure = AccountFormValidator::codeRequest(phone, config_.phoneRule)) {
        if (config_.showError) config_.showError(*failure);
        return;
    }
    if (!config_.endEditingFirst && config_.endEditing) config_.endEditing();
    if (!countdown_.beginRequest()) return;
    auto self = shared_from_this();
    ApiCall(config_.function, Value::dictionary({{"mobile", phone}}))
        .indicatorOn(config_.hudHost ? config_.hudHost() : nullptr)
        .send(
            [self](const Value&) {
                const Config& config = self->config_;
                const bool banner = config.showSuccess != nullptr;
                if (banner && config.successBanner == SuccessBanner::BeforeCountdown) config.showSuccess(kSentText);
                self->countdown_.requestAccepted();
                if (banner && config.successBanner == SuccessBanner::AfterCountdown) config.showSuccess(kSentText);
            },
            [self](const ApiReply& reply) {
                self->countdown_.requestFailed();
                if (self->config_.showError) self->config_.showError(reply.error_msg());
            },
            [self](const HttpError&) {
                self->countdown_.requestFailed();
                if (self->config_.showError) self->config_.showError(ApiCall::kNoNetwork);
            });
}
