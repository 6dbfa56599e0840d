#pragma once
// The SMS code button of the account forms: a tap checks the phone number, asks the service to send a
// code to it and, once the service accepted, counts 60 seconds down on the button (SmsCodeCountdown).
// Each form configures what differs, starting from forScreen (its screen and indicator): the API
// function, the phone rule, when editing ends, whether "验证码发送成功" shows and when, and the look (a
// coloured background, or only a coloured title). Banners go where the screen's go (BannerRoute: a form
// before the tab bar raises them itself, one inside it through the tab bar), a refusal's and a failure's
// as the API call raises them. The countdown waits while the button is off the window (its screen
// covered, popped or in a hidden tab) and goes on when it is back.

#include <functional>
#include <memory>
#include <string>

#include "account/AccountFormValidator.h"
#include "account/SmsCodeCountdown.h"
#include "platform/foundation/Geometry.h"
#include "platform/UsingPlatform.h"

namespace platform {
class Button;
class View;
class ViewController;
}  // namespace platform

class SmsCodeButton : public std::enable_shared_from_this<SmsCodeButton> {
public:
    static constexpr const char* kSentText = "验证码发送成功";
    static constexpr int kTag = 60;

    enum class SuccessBanner { None, BeforeCountdown, AfterCountdown };
    enum class Look { Background, TitleColour };
    // Where the progress indicator goes.
    enum class Indicator { ScreenView, TabBarView };

    struct Config {
        std::string function;
        AccountFormValidator::CodePhoneRule phoneRule = AccountFormValidator::CodePhoneRule::MobilePattern;
        std::function<std::string()> phone;
        // Ends the form's editing; run before the phone check when `endEditingFirst`, else after it passes.
        std::function<void()> endEditing;
        bool endEditingFirst = false;
        // The form's screen, held weakly: where the banners go.
        std::weak_ptr<ViewController> screen;
        std::function<std::shared_ptr<View>()> hudHost;
        SuccessBanner successBanner = SuccessBanner::None;
        Look look = Look::Background;
    };

    // The configuration of the button of a form on `screen` (held weakly): `function` with the phone the
    // form gives, its indicator, and `endEditing` run once the phone passed.
    static Config forScreen(const std::shared_ptr<ViewController>& screen, std::string function,
                            std::function<std::string()> phone, Indicator indicator, std::function<void()> endEditing);
    static std::shared_ptr<SmsCodeButton> make(Config config, Rect frame);
    ~SmsCodeButton();

    const std::shared_ptr<Button>& button() const { return button_; }
    SmsCodeCountdown& countdown() { return countdown_; }

    // The button's action.
    void sendCode();
    // Ends a running countdown at once.
    void stop() { countdown_.stop(); }

private:
    explicit SmsCodeButton(Config config);
    void build(Rect frame);
    void refresh();

    Config config_;
    SmsCodeCountdown countdown_;
    std::shared_ptr<Button> button_;
};
