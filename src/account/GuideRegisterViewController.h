#pragma once
// Registration in two steps, pushed by the launch chooser's "注册": a nickname, a password and the exam
// city (saved with `update_userinfo`, then the city's exam structure is loaded), then the phone number
// with an SMS code (saved the same way, then the user base information) and the tab bar. The stored user
// record decides the step: without a city the first, without a phone number the second, else none.

#include <memory>
#include <optional>
#include <string>

#include "account/AccountFormViewController.h"
#include "platform/foundation/ObserverToken.h"
#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

namespace platform {
class Button;
}
class LoginBootstrap;
class SmsCodeButton;

class GuideRegisterViewController : public AccountFormViewController {
public:
    enum Tag { kNicknameTag = 1, kPasswordTag = 2, kRepeatTag = 3, kPhoneTag = 4, kCodeTag = 5, kCityTag = 5002 };

    void viewDidLoad() override;

    // 1 (account), 2 (phone) or 0 (neither).
    int currenIndex() const { return currenIndex_; }
    void updateCity();
    void nextAction();
    void bindMobileAction();
    void chooseCityAction();

    std::string typeName() const override { return "GuideRegisterViewController"; }

private:
    void showRegistView();
    void initRegisterView();
    void initRegisterViewNext();
    void clearForm();
    void accountSaved();
    void accessHome();
    std::shared_ptr<LoginBootstrap> makeChain(bool accountStep);

    int currenIndex_ = 0;
    std::optional<Value> cityData_;
    std::shared_ptr<TextField> nickname_;
    std::shared_ptr<TextField> password_;
    std::shared_ptr<TextField> repeat_;
    std::shared_ptr<Button> cityButton_;
    std::shared_ptr<TextField> phone_;
    std::shared_ptr<TextField> code_;
    std::shared_ptr<SmsCodeButton> codeButton_;
    std::shared_ptr<LoginBootstrap> accountChain_;
    std::shared_ptr<LoginBootstrap> phoneChain_;
    ObserverToken updateCityObserver_;
};
