#pragma once
// The checks of the account forms, each form's in its own order, giving the text of the first that
// fails (the form's banner or alert); nothing when the form may be sent. The phone and password rules
// differ between the forms on purpose. Lengths count UTF-16 units, as the platform counts text; "empty"
// means no text at all (a space is text).

#include <optional>
#include <string>
#include <string_view>

class AccountFormValidator {
public:
    using Failure = std::optional<std::string>;

    // How an SMS code button checks the phone number before it asks for a code.
    enum class CodePhoneRule {
        MobilePattern,  // the mobile-number pattern (recovery, registration, guest completion)
        ElevenUnits,    // exactly 11 units, any characters (the phone-number editor)
    };

    // Sign-in, on the launch chooser and in the app: the mobile-number pattern, a password of 6 or more.
    static Failure signIn(std::string_view phone, std::string_view password);
    // Password recovery (also in the app) and guest completion: a phone of more than 10 units, a code,
    // and a new password typed twice the same; no length rule for the password.
    static Failure passwordRecovery(std::string_view phone, std::string_view code, std::string_view password,
                                    std::string_view repeat);
    // Registration, first step: a nickname of 2-12, a password of 6-16 typed twice, a known city.
    static Failure registrationAccount(std::string_view nickname, std::string_view password, std::string_view repeat,
                                       bool hasCity);
    // Registration, second step: the mobile-number pattern and a code.
    static Failure registrationPhone(std::string_view phone, std::string_view code);
    // The nickname editor: 2-12.
    static Failure nicknameChange(std::string_view nickname);
    // The password editor: the current password, a new one of 6-16 typed twice the same.
    static Failure passwordChange(std::string_view current, std::string_view password, std::string_view repeat);
    // The phone-number editor's confirm: a phone and a code, nothing more.
    static Failure phoneChange(std::string_view phone, std::string_view code);
    // An SMS code button, before its request.
    static Failure codeRequest(std::string_view phone, CodePhoneRule rule);
};
