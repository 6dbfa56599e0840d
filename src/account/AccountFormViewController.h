#pragma once
// The base of the account forms shown before the tab bar exists (sign-in, password recovery,
// registration): the navigation bar hidden and the back-swipe off, the header, the form
// (AccountFormFields) whose editing also ends when the screen goes, and error banners raised on the
// screen itself.

#include <functional>
#include <memory>
#include <string>

#include "account/AccountFormFields.h"
#include "account/AccountFormLook.h"
#include "account/WeakAction.h"
#include "platform/foundation/Geometry.h"
#include "platform/ui/TextInputTraits.h"
#include "platform/ui/ViewController.h"
#include "platform/UsingPlatform.h"

class AccountFormViewController : public ViewController {
public:
    void viewWillDisappear(bool animated) override;

    void endEdite();
    void showMessageWithString(const std::string& text);
    // Pops this screen, animated.
    void pop();

    const std::shared_ptr<ScrollView>& scroll() const { return form_->scroll(); }

protected:
    // Builds the white page, the header titled `title` whose back button pops, and the form's scroll
    // view at `frame`.
    void buildForm(const std::string& title, Rect frame,
                   const AccountFormLook::HeaderLayout& header = AccountFormLook::kSignInHeader);
    void setFormTitle(const std::string& title);
    AccountFormFields& form() { return *form_; }
    // A field placed in the form, whose fields object is its delegate.
    std::shared_ptr<TextField> addField(Rect frame, const std::string& placeholderKey, KeyboardType keyboard,
                                        bool secure, int tag = 0);
    // A callback running `action` on this screen while it lives.
    template <typename Screen>
    std::function<void()> weakAction(void (Screen::*action)()) {
        return ::weakAction(std::static_pointer_cast<Screen>(shared_from_this()), action);
    }

private:
    std::shared_ptr<AccountFormFields> form_;
};
