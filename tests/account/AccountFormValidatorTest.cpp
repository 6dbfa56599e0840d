// The account forms' checks, one table per form: the order of the checks, their texts, and lengths
// counted in UTF-16 units (a Chinese character is one unit, an emoji two, whatever its UTF-8 bytes).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "account/AccountFormValidator.h"

namespace {

const std::string kGrin = "\xF0\x9F\x98\x80";  // U+1F600: two UTF-16 units, four bytes
const std::string kZhong = "\xE4\xB8\xAD";     // 中: one unit, three bytes

// Repeats text count times; a count of zero or less gives an empty string. times(kZhong, 5) is 15
// bytes but only 5 UTF-16 units, which lets the rows tell byte counts from unit counts.
std::string times(const std::string& text, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += text;
    return out;
}

// One case: the fields in the order the row's lambda passes them, and the exact text of the first
// check expected to fail.
struct Row {
    std::vector<std::string> fields;
    const char* failure;  // nullptr: the form may be sent
};

// Runs every row through the form and compares its first failure; the fields are joined into the
// trace so a failing expectation names its row.
void checkTable(const std::function<AccountFormValidator::Failure(const std::vector<std::string>&)>& form,
                const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        std::string trace;
        for (const std::string& field : row.fields) trace += "[" + field + "] ";
        SCOPED_TRACE(trace);
        const AccountFormValidator::Failure failure = form(row.fields);
        // value_or turns a row that should fail but passes into a readable "(passes)". In the else
        // branch, *failure is only streamed when the expectation fails, that is, when a failure
        // exists.
        if (row.failure) EXPECT_EQ(failure.value_or("(passes)"), row.failure);
        else EXPECT_FALSE(failure.has_value()) << *failure;
    }
}

// Sign-in checks the phone first, so an empty form reports the phone; "12800138000" is refused
// while "14500138000" passes. Five 中 (15 bytes, 5 units) are too short, while three emoji (12
// bytes, 6 units) and 40 letters pass.
TEST(AccountFormValidator, SignIn) {
    checkTable([](const auto& f) { return AccountFormValidator::signIn(f[0], f[1]); },
               {
                   {{"12800138000", "secret"}, "请填写正确的手机号"},
                   {{"1380013800", "secret"}, "请填写正确的手机号"},
                   {{"138001380001", "secret"}, "请填写正确的手机号"},
                   {{"", ""}, "请填写正确的手机号"},
                   {{"13800138000", ""}, "请填写密码"},
                   {{"13800138000", "12345"}, "密码至少为6位"},
                   {{"13800138000", times(kZhong, 5)}, "密码至少为6位"},
                   {{"13800138000", "123456"}, nullptr},
                   {{"14500138000", times(kGrin, 3)}, nullptr},
                   {{"13800138000", times("x", 40)}, nullptr},
               });
}

// Recovery only counts eleven units for the phone, so letters and eleven 中 pass while ten 中 fail.
// The new passwords are compared case-sensitively, and single letters pass.
TEST(AccountFormValidator, PasswordRecoveryAndGuestCompletion) {
    checkTable([](const auto& f) { return AccountFormValidator::passwordRecovery(f[0], f[1], f[2], f[3]); },
               {
                   {{"1380013800", "1", "a", "a"}, "请填写正确的手机号"},
                   {{times(kZhong, 10), "1", "a", "a"}, "请填写正确的手机号"},
                   {{"12345678901", "", "a", "a"}, "请填写验证码"},
                   {{"12345678901", "1", "", "a"}, "请输入新密码"},
                   {{"12345678901", "1", "a", ""}, "请重复新密码"},
                   {{"12345678901", "1", "Secret", "secret"}, "两次密码不一致"},
                   {{"12345678901", "1", "a", "a"}, nullptr},
                   {{"abcdefghijk", "000000", "a", "a"}, nullptr},
                   {{times(kZhong, 11), "1", kGrin, kGrin}, nullptr},
               });
}

// The fourth field becomes whether the city was found, checked last. Nicknames take 2–12 units:
// one emoji (2) passes, six emoji plus a letter (13) fails, and two spaces pass. Eight emoji make
// exactly 16 password units.
TEST(AccountFormValidator, RegistrationAccountStep) {
    const auto form = [](const auto& f) {
        return AccountFormValidator::registrationAccount(f[0], f[1], f[2], f[3] == "city");
    };
    checkTable(form, {
                         {{"", "secret", "secret", "city"}, "请填写昵称"},
                         {{"a", "secret", "secret", "city"}, "昵称应为2-12位字符"},
                         {{times(kZhong, 13), "secret", "secret", "city"}, "昵称应为2-12位字符"},
                         {{times(kGrin, 6) + "a", "secret", "secret", "city"}, "昵称应为2-12位字符"},
                         {{"ab", "", "secret", "city"}, "请填写密码"},
                         {{"ab", "12345", "12345", "city"}, "密码应为6-16位字符"},
                         {{"ab", times("x", 17), times("x", 17), "city"}, "密码应为6-16位字符"},
                         {{"ab", "secret", "", "city"}, "请重复密码"},
                         {{"ab", "secret", "secreT", "city"}, "两次密码不一致"},
                         {{"ab", "secret", "secret", "none"}, "暂无该城市数据,请重新选择"},
                         {{kGrin, "123456", "123456", "city"}, nullptr},
                         {{times(kZhong, 12), times("x", 16), times("x", 16), "city"}, nullptr},
                         {{"  ", times(kGrin, 8), times(kGrin, 8), "city"}, nullptr},
                     });
}

// This step uses the mobile pattern, so "12345678901", accepted by recovery, is refused.
TEST(AccountFormValidator, RegistrationPhoneStep) {
    checkTable([](const auto& f) { return AccountFormValidator::registrationPhone(f[0], f[1]); },
               {
                   {{"12345678901", "123456"}, "请填写正确的手机号"},
                   {{"13800138000", ""}, "请填写验证码"},
                   {{"13800138000", "123456"}, nullptr},
               });
}

// Same 2–12 range with its own wording: a single 中 is one unit and fails, a single emoji is two
// and passes.
TEST(AccountFormValidator, NicknameEditor) {
    checkTable([](const auto& f) { return AccountFormValidator::nicknameChange(f[0]); },
               {
                   {{""}, "昵称为2-12个字符"},
                   {{kZhong}, "昵称为2-12个字符"},
                   {{times(kZhong, 13)}, "昵称为2-12个字符"},
                   {{times(kZhong, 2)}, nullptr},
                   {{times(kZhong, 12)}, nullptr},
                   {{kGrin}, nullptr},
               });
}

// The current password is only checked for presence; the mismatch text differs from
// registration's.
TEST(AccountFormValidator, PasswordEditor) {
    checkTable([](const auto& f) { return AccountFormValidator::passwordChange(f[0], f[1], f[2]); },
               {
                   {{"", "secret", "secret"}, "请输入当前密码"},
                   {{"x", "", "secret"}, "请输入新密码"},
                   {{"x", "12345", "12345"}, "密码应为6-16位字符"},
                   {{"x", times("y", 17), times("y", 17)}, "密码应为6-16位字符"},
                   {{"x", "secret", ""}, "请重复密码"},
                   {{"x", "secret", "secrets"}, "两次密码不相同"},
                   {{"x", "123456", "123456"}, nullptr},
                   {{"x", times("y", 16), times("y", 16)}, nullptr},
               });
}

// Any non-empty phone passes here, even "1"; only the code's presence is checked after it.
TEST(AccountFormValidator, PhoneEditorConfirm) {
    checkTable([](const auto& f) { return AccountFormValidator::phoneChange(f[0], f[1]); },
               {
                   {{"", "123456"}, "请填写正确的手机号"},
                   {{"1", ""}, "请填写验证码"},
                   {{"1", "1"}, nullptr},
               });
}

// The same phone is judged by the chosen rule: "12345678901" passes only by unit count, and five
// emoji plus a digit make 11 units, so it passes too.
TEST(AccountFormValidator, CodeButtonPhoneRules) {
    using Rule = AccountFormValidator::CodePhoneRule;
    checkTable(
        [](const auto& f) {
            return AccountFormValidator::codeRequest(f[0], f[1] == "pattern" ? Rule::MobilePattern : Rule::ElevenUnits);
        },
        {
            {{"13800138000", "pattern"}, nullptr},
            {{"12345678901", "pattern"}, "请填写正确的手机号"},
            {{"1380013800", "pattern"}, "请填写正确的手机号"},
            {{"12345678901", "eleven"}, nullptr},
            {{times(kZhong, 11), "eleven"}, nullptr},
            {{"1380013800", "eleven"}, "请填写正确的手机号"},
            {{"138001380001", "eleven"}, "请填写正确的手机号"},
            {{times(kGrin, 5) + "1", "eleven"}, nullptr},
        });
}

}  // namespace
