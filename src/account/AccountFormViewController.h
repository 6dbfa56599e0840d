#pragma once
// The base of the account forms shown before the tab bar exists (sign-in, password recovery,
// registration): the navigation bar hidden and the back-swipe off, the header, the form, and banners
// raised on the screen itself (it hosts its own, so the API call's and the SMS code button's go there).

#include <memory>
#include <string>

#include "account/AccountForm.h"
#include "account/AccountFormLook.h"
#include "core/BannerHost.h"
#include "platform/foundation/Geometry.h"
#include "platform/ui/TextInputTraits.h"
#include "platform/ui/ViewController.h"
#include "platform/UsingPlatform.h"

class AccountFormViewController : public AccountForm<ViewController>, public BannerHost {
public:
    void endEdite() { endEditingAction(); }
    void showMessageWithString(const std::string& text);
    void showErrorMessage(const std::string& text) override { showMessageWithString(text); }
    void showSuccessMessage(const std::string& text) override;
    void showFormFailure(const std::string& text) override { showMessageWithString(text); }
    // Pops this screen, animated.
    void pop();

protected:
    // Builds the white page, the header titled `title` whose back button pops, and the form's scroll
    // view at `frame`.
    void buildForm(const std::string& title, Rect frame,
                   const AccountFormLook::HeaderLayout& header = AccountFormLook::kSignInHeader);
    void setFormTitle(const std::string& title);
    // A field placed in the form, whose fields object is its delegate.
    std::shared_ptr<TextField> addField(Rect frame, const std::string& placeholderKey, KeyboardType keyboard,
                                        bool secure, int tag = 0);
};
