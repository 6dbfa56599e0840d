#pragma once
// The base of the account forms shown inside the tab bar (sign-in, password recovery and guest
// completion of a guest): a screen of the navigation stack with its title and back arrow, the form,
// banners through the tab bar, and the sign-in chain as it runs here: the records held until all three
// have arrived, the indicator over the tab bar, and 1 s after the commit the stack back at the tab's
// root and "updatesub" posted.

#include <memory>
#include <string>

#include "account/AccountForm.h"
#include "account/LoginBootstrap.h"
#include "account/SmsCodeButton.h"
#include "core/ChildTwoViewController.h"

class InAppFormViewController : public AccountForm<ChildTwoViewController> {
public:
    void showFormFailure(const std::string& text) override { showErrorMessageWithString(text); }

protected:
    // Titles the screen and places the form's scroll view at `frame`.
    AccountFormFields& buildForm(const std::string& title, Rect frame);
    // Where this screen's request indicators go: the tab bar's view (the screen's own outside one).
    std::shared_ptr<View> tabBarView();
    // The code button as these forms configure it: editing ends once the phone passed, the indicator
    // over the screen's own view, banners through the tab bar.
    SmsCodeButton::Config codeButtonConfig(const std::string& function);
    // The sign-in chain of this screen, made on first use.
    LoginBootstrap& chain();
    // A tap on the form's sign-in button: the form's check, then `function` with the typed form, resumed
    // where it failed when the form is as it was.
    template <typename Form>
    void signInWith(const Form& form, const std::string& function) {
        if (checked(form)) chain().attempt(function, form.request());
    }

private:
    std::shared_ptr<LoginBootstrap> chain_;
};
