#pragma once
// The phone-and-password form of the sign-in screens (before the tab bar and inside it): the two
// captioned fields, the sign-in button and "忘记密码", placed across the form's full width.

#include <functional>
#include <memory>
#include <string>

#include "account/AccountFormFields.h"
#include "account/AccountFormValidator.h"
#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class SignInForm {
public:
    static constexpr int kPasswordTag = 5;
    static constexpr const char* kFunction = "bind_user";

    static SignInForm build(AccountFormFields& form, double width, const std::string& signInTitle,
                            std::function<void()> signIn, std::function<void()> forgotPassword);

    AccountFormValidator::Failure failure() const;
    // The parameters of kFunction from the typed form.
    Value request() const;
    const std::shared_ptr<TextField>& phone() const { return phone_; }
    const std::shared_ptr<TextField>& password() const { return password_; }

private:
    std::shared_ptr<TextField> phone_;
    std::shared_ptr<TextField> password_;
};
