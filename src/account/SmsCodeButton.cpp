/*
 * Builds the code button, keeps its title and colours in step with the countdown, and runs the
 * code request. make creates the shared object first and only then calls build, because build
 * needs weak_from_this, which is empty inside the constructor. The countdown calls refresh on each
 * change, and the button's view pauses or resumes the countdown as the view leaves or joins a
 * window. sendCode checks the phone, moves the countdown into its request state, sends the API
 * call, and tells the countdown whether the service accepted it.
 */
#include "account/SmsCodeButton.h"

#include "core/ApiCall.h"
#include "core/BannerRoute.h"
#include "core/Theme.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewController.h"
#include "platform/UsingPlatform.h"

namespace {

Color waitingGrey() { return Color::lightGray(); }

// The button's view: it tells its countdown when it leaves the window and when it is back.
class CodeButtonView : public Button {
public:
    // The countdown is held by reference because it is a member of the owning SmsCodeButton. The
    // weak owner reports whether that reference still points at a live object.
    explicit CodeButtonView(SmsCodeCountdown& countdown, std::weak_ptr<SmsCodeButton> owner)
        : countdown_(countdown), owner_(std::move(owner)) {}

    void didMoveToWindow() override {
        Button::didMoveToWindow();
        // Once the owner has expired, the countdown reference dangles, so it must not be touched.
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
                                               std::function<std::string()> phone, Indicator indicator,
                                               std::function<void()> endEditing) {
    std::weak_ptr<ViewController> weak = screen;
    Config config;
    config.function = std::move(function);
    config.phone = std::move(phone);
    config.endEditing = std::move(endEditing);
    config.screen = weak;
    // The indicator host is found when a request is sent, not here. It is null if the screen is
    // gone, or if TabBarView is asked for and the screen has no tab bar controller.
    config.hudHost = [weak, indicator]() -> std::shared_ptr<View> {
        auto shown = weak.lock();
        if (!shown) return nullptr;
        if (indicator == Indicator::ScreenView) return shown->view();
        auto tabs = shown->tabBarController();
        return tabs ? tabs->view() : nullptr;
    };
    return config;
}

std::shared_ptr<SmsCodeButton> SmsCodeButton::make(Config config, Rect frame) {
    // The constructor is private, so make_shared cannot reach it and new is used instead.
    auto made = std::shared_ptr<SmsCodeButton>(new SmsCodeButton(std::move(config)));
    made->build(frame);
    return made;
}

SmsCodeButton::SmsCodeButton(Config config) : config_(std::move(config)) {}

SmsCodeButton::~SmsCodeButton() = default;

void SmsCodeButton::build(Rect frame) {
    // weak_from_this is non-empty only because make already owns this object through a shared_ptr.
    button_ = std::make_shared<CodeButtonView>(countdown_, weak_from_this());
    button_->setFrame(frame);
    button_->setTag(kTag);
    button_->titleLabel()->setFont(Font::boldSystem(15));
    button_->setCornerRadius(5);
    button_->addTarget(ControlEvent::TouchUpInside, bindWeak(this, &SmsCodeButton::sendCode));
    countdown_.setOnChange(bindWeak(this, &SmsCodeButton::refresh));
    // Sets the first title and colours before the countdown has changed even once.
    refresh();
}

void SmsCodeButton::refresh() {
    const std::optional<Color> formColour = Theme::colourIfSet(Theme::bgcolor_2);
    // Both enabled and user interaction follow this flag, so a waiting button ignores taps.
    const bool waiting = !countdown_.isEnabled();
    button_->setTitle(countdown_.title());
    button_->setEnabled(!waiting);
    button_->setUserInteractionEnabled(!waiting);
    if (config_.look == Look::Background) {
        button_->setTitleColor(Color::white());
        // The ready background is the form colour from the theme, which may be unset.
        button_->setBackgroundColor(waiting ? std::optional<Color>(waitingGrey()) : formColour);
    } else {
        // The first title takes the app's main colour; after a countdown, the form colour.
        const std::optional<Color> ready =
            countdown_.state() == SmsCodeCountdown::State::Ready ? Theme::colourIfSet(Theme::bgcolor_1) : formColour;
        // When the chosen theme colour is unset, the title stays grey even when the button is
        // ready.
        button_->setTitleColor(waiting ? waitingGrey() : ready.value_or(waitingGrey()));
    }
}

void SmsCodeButton::sendCode() {
    const std::shared_ptr<ViewController> screen = config_.screen.lock();
    // With the screen gone, banners go through a default route.
    const BannerRoute banners = screen ? BannerRoute(screen) : BannerRoute();
    if (config_.endEditingFirst && config_.endEditing) config_.endEditing();
    const std::string phone = config_.phone ? config_.phone() : std::string();
    // A rejected phone shows its banner and returns before the countdown changes, so the button
    // stays ready.
    if (const auto failure = AccountFormValidator::codeRequest(phone, config_.phoneRule)) {
        banners.showError(*failure);
        return;
    }
    if (!config_.endEditingFirst && config_.endEditing) config_.endEditing();
    // When the countdown refuses to begin a request, nothing is sent.
    if (!countdown_.beginRequest()) return;
    // The shared self in the callbacks keeps this object alive until the call ends, even if the
    // form drops it.
    auto self = shared_from_this();
    ApiCall call(config_.function, Value::dictionary({{"mobile", phone}}));
    if (screen) call.forScreen(screen);
    call.indicatorOn(config_.hudHost ? config_.hudHost() : nullptr)
        .alsoWhenNoData([self] { self->countdown_.requestFailed(); })
        .send([self, banners](const Value&) {
            const SuccessBanner when = self->config_.successBanner;
            // The success banner shows either before or after the countdown starts, as configured;
            // with None it never shows.
            if (when == SuccessBanner::BeforeCountdown) banners.showSuccess(kSentText);
            self->countdown_.requestAccepted();
            if (when == SuccessBanner::AfterCountdown) banners.showSuccess(kSentText);
        });
}
