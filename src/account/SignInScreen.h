#pragma once
// What the two sign-in screens share, before the tab bar (LoginViewController) and inside it
// (OldLoginVC): the sign-in form with its phone and password fields, and "忘记密码", which ends the
// editing and pushes the screen's own recovery screen.

#include <memory>
#include <string>

#include "account/SignInForm.h"
#include "core/ScreenRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/UsingPlatform.h"

template <typename Base>
class SignInScreen : public Base {
public:
    static constexpr int kPasswordTag = SignInForm::kPasswordTag;

    // "登录": the form's check, then the sign-in chain.
    virtual void loginAction() = 0;
    void searchPwdAction() {
        this->endEditingAction();
        if (auto navigation = this->navigationController()) {
            navigation->pushViewController(ScreenRegistry::shared().makeScreen(recoveryScreen_), true);
        }
    }

    const std::shared_ptr<TextField>& telText() const { return form_.phone(); }
    const std::shared_ptr<TextField>& valCodeText() const { return form_.password(); }

protected:
    // `recoveryScreen`: the registered name of the screen "忘记密码" opens.
    explicit SignInScreen(std::string recoveryScreen) : recoveryScreen_(std::move(recoveryScreen)) {}

    // Lays the form out in the placed form, its sign-in button titled `title`.
    void buildSignIn(double width, const std::string& title) {
        form_ = SignInForm::build(this->form(), width, title, this->weakAction(&SignInScreen::loginAction),
                                  this->weakAction(&SignInScreen::searchPwdAction));
    }

    SignInForm form_;

private:
    std::string recoveryScreen_;
};
