#include "account/SmsCodeButton.h"

#include "core/ApiCall.h"
#include "core/ChildTwoViewController.h"
#include "core/ColorConfig.h"
#include "platform/ui/BannerPresenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewController.h"
#include "platform/UsingPlatform.h"

namespace {

Color waitingGrey() { return Color::lightGray(); }

// The button's view: it tells its countdown when it leaves the window and when it is back.
class CodeButtonView : public Button {
public:
    explicit CodeButtonView(SmsCodeCountdown& countdown, std::weak_ptr<SmsCodeButton> owner)
        : countdown_(countdown), owner_(std::move(owner)) {}

    void didMoveToWindow() override {
        Button::didMoveToWindow();
        if (owner_.expired()) return;  // the countdown went with its owner
        if (window()) {
            countdown_.resume();
        } else {
            countdown_.pause();
        }
    }

private:
    SmsCodeCountdown& countdown_;
    std::weak_ptr<SmsCodeButton> owner_;
};

}  // namespace

SmsCodeButton::Config SmsCodeButton::forScreen(const std::shared_ptr<ViewController>& screen, std::string function,
                                               std::function<std::string()> phone, Banners banners, Indicator indicator,
                                               std::function<void()> endEditing) {
    std::weak_ptr<ViewController> weak = screen;
    Config config;
    config.function = std::move(function);
    config.phone = std::move(phone);
    config.endEditing = std::move(endEditing);
    config.hudHost = [weak, indicator]() -> std::shared_ptr<View> {
        auto shown = weak.lock();
        if (!shown) return nullptr;
        if (indicator == Indicator::ScreenView) return shown->view();
        auto tabs = shown->tabBarController();
        return tabs ? tabs->view() : nullptr;
    };
    auto raise = [weak, banners](const std::string& text, bool error) {
        auto shown = weak.lock();
        if (!shown) return;
        if (banners == Banners::OnScreen) {
            if (error) {
                BannerPresenter::showError(text, "", shown);
            } else {
                BannerPresenter::showSuccess(text, "", shown);
            }
        } else if (auto child = std::dynamic_pointer_cast<ChildTwoViewController>(shown)) {
            if (error) {
                child->showErrorMessageWithString(text);
            } else {
                child->showSuccessMessageWithString(text);
            }
        }
    };
    config.showError = [raise](const std::string& text) { raise(text, true); };
    config.showSuccess = [raise](const std::string& text) { raise(text, false); };
    return config;
}

std::shared_ptr<SmsCodeButton> SmsCodeButton::make(Config config, Rect frame) {
    auto made = std::shared_ptr<SmsCodeButton>(new SmsCodeButton(std::move(config)));
    made->build(frame);
    return made;
}

SmsCodeButton::SmsCodeButton(Config config) : config_(std::move(config)) {}

SmsCodeButton::~SmsCodeButton() = default;

void SmsCodeButton::build(Rect frame) {
    button_ = std::make_shared<CodeButtonView>(countdown_, weak_from_this());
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
