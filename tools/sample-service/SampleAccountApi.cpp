/*
 * Each handler reads the request fields and refuses at once when a required clientcode is empty.
 * Otherwise it hands the work to the SampleAccountStore it was built with. It then turns the
 * store's answer into a reply: a refusal carrying the store's text, or a success. Record-bearing
 * replies wrap the record under "userinfo". The two code-sending handlers reply with a bare status
 * dictionary instead.
 */
#include "SampleAccountApi.h"

#include <optional>
#include <string>

#include "SampleReply.h"
#include "SampleAccountStore.h"

namespace {

using SampleReply::field;
using SampleReply::refusal;
using SampleReply::success;
using SampleReply::text;

constexpr const char* kNoClient = "缺少设备标识";

// A result whose refusal text is set becomes a refusal; any other result puts its record under
// "userinfo" inside a success.
Value recordReply(const SampleAccountStore::Result& result) {
    if (result.refused()) return refusal(result.refusal);
    return success(Value::dictionary({{"userinfo", result.record}}));
}

// sendCode gives text only when it refuses, so an empty optional means the code went out. That
// case returns {"status": true} directly, not through success().
Value codeReply(const std::optional<std::string>& refused) {
    return refused ? refusal(*refused) : Value::dictionary({{"status", true}});
}

}  // namespace

Value SampleAccountApi::bindUser(const SampleApi::Fields& fields) {
    const std::string clientcode = text(fields, "clientcode");
    // Refused before any store call, so no device row or account is made for an empty clientcode.
    if (clientcode.empty()) return refusal(kNoClient);
    return recordReply(accounts_.signIn(clientcode, text(fields, "mobile"), text(fields, "password")));
}

Value SampleAccountApi::sendMobileVerificationcode(const SampleApi::Fields& fields) {
    // No clientcode is read here: a code is tied only to the mobile and its purpose.
    return codeReply(accounts_.sendCode(text(fields, "mobile"), SampleAccountStore::CodePurpose::BindMobile));
}

Value SampleAccountApi::forgetPasswordVerificationcode(const SampleApi::Fields& fields) {
    return codeReply(accounts_.sendCode(text(fields, "mobile"), SampleAccountStore::CodePurpose::ResetPassword));
}

Value SampleAccountApi::forgetPasswordSubmit(const SampleApi::Fields& fields) {
    const std::string clientcode = text(fields, "clientcode");
    if (clientcode.empty()) return refusal(kNoClient);
    return recordReply(accounts_.resetPassword(clientcode, text(fields, "mobile"),
                                               text(fields, "mobile_verificationcode"), text(fields, "newpassword")));
}

Value SampleAccountApi::updateUserinfo(const SampleApi::Fields& fields) {
    const std::string clientcode = text(fields, "clientcode");
    if (clientcode.empty()) return refusal(kNoClient);
    // Each member is filled through field() rather than text(), so an absent field stays unset.
    // The store treats every set member as a requested change. The request's "bool" field becomes
    // the guest flag.
    SampleAccountStore::Change change;
    change.nickname = field(fields, "nickname");
    change.password = field(fields, "password");
    change.city = field(fields, "city");
    change.guest = field(fields, "bool");
    change.mobile = field(fields, "mobile");
    change.code = field(fields, "mobile_verificationcode");
    change.oldPassword = field(fields, "oldpassword");
    change.newPassword = field(fields, "newpassword");
    change.updateCity = field(fields, "update_city");
    change.examSchedule = field(fields, "exam_schedule");
    change.img = field(fields, "img");
    change.exam = field(fields, "exam");
    change.subject = field(fields, "subject");
    return recordReply(accounts_.update(clientcode, change));
}

Value SampleAccountApi::unbindUser(const SampleApi::Fields& fields) {
    const std::string clientcode = text(fields, "clientcode");
    if (clientcode.empty()) return refusal(kNoClient);
    // Unlike the other record replies, the fresh record is the success data itself, with no
    // "userinfo" wrapper.
    return success(accounts_.unbind(clientcode));
}
