/*
 * Each form's check lists pairs of a test and its failure text in the form's order. firstFailure
 * returns the text of the first pair that does not pass, so when several tests fail, the order
 * decides which message shows. Every test is evaluated while the list is built, before the scan.
 * Lengths count UTF-16 units through Utf16::length, and password comparisons are byte-wise.
 */
#include "account/AccountFormValidator.h"

#include <initializer_list>

#include "core/MobileNumber.h"
#include "platform/text/Utf16.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr const char* kWrongPhone = "请填写正确的手机号";
constexpr const char* kNoCode = "请填写验证码";
constexpr const char* kNoNewPassword = "请输入新密码";
constexpr const char* kPasswordsDiffer = "两次密码不一致";
constexpr const char* kPasswordLength = "密码应为6-16位字符";

// One test of a form: when it does not pass, the form shows `failure`.
struct Check {
    bool passes;
    const char* failure;
};

// An empty list, or one where every test passes, gives nullopt.
AccountFormValidator::Failure firstFailure(std::initializer_list<Check> checks) {
    for (const Check& check : checks)
        if (!check.passes) return std::string(check.failure);
    return std::nullopt;
}

// Both ends are inclusive: for 2 to 12, a 1-unit nickname fails, 2 and 12 pass, and 13 fails.
bool lengthWithin(std::string_view text, std::size_t least, std::size_t most) {
    const std::size_t length = Utf16::length(text);
    return length >= least && length <= most;
}

}  // namespace

AccountFormValidator::Failure AccountFormValidator::signIn(std::string_view phone, std::string_view password) {
    // A 5-unit password passes the empty test but fails the length test; there is no upper bound
    // here.
    return firstFailure({
        {MobileNumber::isValid(phone), kWrongPhone},
        {!password.empty(), "请填写密码"},
        {Utf16::length(password) >= 6, "密码至少为6位"},
    });
}

AccountFormValidator::Failure AccountFormValidator::passwordRecovery(std::string_view phone, std::string_view code,
                                                                     std::string_view password,
                                                                     std::string_view repeat) {
    return firstFailure({
        {Utf16::length(phone) > 10, kWrongPhone},
        {!code.empty(), kNoCode},
        {!password.empty(), kNoNewPassword},
        {!repeat.empty(), "请重复新密码"},
        {password == repeat, kPasswordsDiffer},
    });
}

AccountFormValidator::Failure AccountFormValidator::registrationAccount(std::string_view nickname,
                                                                        std::string_view password,
                                                                        std::string_view repeat, bool hasCity) {
    return firstFailure({
        {!nickname.empty(), "请填写昵称"},
        {lengthWithin(nickname, 2, 12), "昵称应为2-12位字符"},
        {!password.empty(), "请填写密码"},
        {lengthWithin(password, 6, 16), kPasswordLength},
        {!repeat.empty(), "请重复密码"},
        {password == repeat, kPasswordsDiffer},
        {hasCity, "暂无该城市数据,请重新选择"},
    });
}

AccountFormValidator::Failure AccountFormValidator::registrationPhone(std::string_view phone, std::string_view code) {
    return firstFailure({
        {MobileNumber::isValid(phone), kWrongPhone},
        {!code.empty(), kNoCode},
    });
}

AccountFormValidator::Failure AccountFormValidator::nicknameChange(std::string_view nickname) {
    return firstFailure({{lengthWithin(nickname, 2, 12), "昵称为2-12个字符"}});
}

AccountFormValidator::Failure AccountFormValidator::passwordChange(std::string_view current, std::string_view password,
                                                                   std::string_view repeat) {
    // The mismatch text here is its own literal, not kPasswordsDiffer.
    return firstFailure({
        {!current.empty(), "请输入当前密码"},
        {!password.empty(), kNoNewPassword},
        {lengthWithin(password, 6, 16), kPasswordLength},
        {!repeat.empty(), "请重复密码"},
        {password == repeat, "两次密码不相同"},
    });
}

AccountFormValidator::Failure AccountFormValidator::phoneChange(std::string_view phone, std::string_view code) {
    // The phone is only required to be non-empty, yet a blank one reports kWrongPhone.
    return firstFailure({
        {!phone.empty(), kWrongPhone},
        {!code.empty(), kNoCode},
    });
}

AccountFormValidator::Failure AccountFormValidator::codeRequest(std::string_view phone, CodePhoneRule rule) {
    // ElevenUnits counts units only, so 11 letters pass as well.
    const bool valid = rule == CodePhoneRule::MobilePattern ? MobileNumber::isValid(phone) : Utf16::length(phone) == 11;
    return firstFailure({{valid, kWrongPhone}});
}
