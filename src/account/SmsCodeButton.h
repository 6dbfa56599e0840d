#pragma once
// The SMS code button of the account forms: a tap checks the phone number, asks the service to send a
// code to it and, once the service accepted, counts 60 seconds down on the button (SmsCodeCountdown).
// Each form configures what differs: the API function, the phone rule, when editing ends, where the
// progress indicator and the banners go, whether "验证码发送成功" shows and when, and the look (a
// coloured background, or only a coloured title). The screen pauses the button when it disappears and
// resumes it when it appears.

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
}  // namespace platform

class SmsCodeButton : public std::enable_shared_from_this<SmsCodeButton> {
public:
    static constexpr const char* kSentText = "验证码发送成功";
    static constexpr int kTag = 60;

    enum class SuccessBanner { None, BeforeCountdown, AfterCountdown };
    enum class Look { Background, TitleColour };

    struct Config {
        std::string function;
        AccountFormValidator::CodePhoneRule phoneRule = AccountFormValidator::CodePhoneRule::MobilePattern;
        std::function<std::string()> phone;
        // Ends the form's editing; run before the phone check when `endEditingFirst`, else after it passes.
        std::function<void()> endEditing;
        bool endEditingFirst = false;
        std::function<std::shared_ptr<View>()> hudHost;
        std::function<void(const std::string&)> showError;
        std::function<void(const std::string&)> showSuccess;
        SuccessBanner successBanner = SuccessBanner::None;
        Look look = Look::Background;
    };

    static std::shared_ptr<SmsCodeButton> make(Config config, Rect frame);
    ~SmsCodeButton();

    const std::shared_ptr<Button>& button() const { return button_; }
    SmsCodeCountdown& countdown() { return countdown_; }

    // The button's action.
    void sendCode();
    void pause() { countdown_.pause(); }
    void resume() { countdown_.resume(); }
    void stop() { countdown_.stop(); }

private:
    explicit SmsCodeButton(Config config);
    void build(Rect frame);
    void refresh();

    Config config_;
    SmsCodeCountdown countdown_;
    std::shared_ptr<Button> button_;
};
