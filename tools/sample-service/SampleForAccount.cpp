/*
 * Finds a request's account from its clientcode and wraps a per-account function's result, or its
 * refusal, in the reply envelope.
 */
#include "SampleForAccount.h"

#include "SampleRefusal.h"
#include "SampleReply.h"
#include "SampleStore.h"

namespace SampleForAccount {

std::optional<std::string> accountOf(SampleStore& store, const SampleApi::Fields& fields) {
    const std::optional<std::string> clientcode = SampleReply::field(fields, "clientcode");
    // A missing clientcode and an empty one both mean no device.
    if (!clientcode || clientcode->empty()) return std::nullopt;
    return store.accounts().deviceUid(*clientcode);
}

Value answer(SampleStore& store, const SampleApi::Fields& fields,
             const std::function<Value(const std::string& account)>& function) {
    const std::optional<std::string> account = accountOf(store, fields);
    if (!account) return SampleReply::refusal("缺少设备标识");
    try {
        return SampleReply::success(function(*account));
    } catch (const SampleRefusal& refused) {
        return SampleReply::refusal(refused.what());
    }
}

}  // namespace SampleForAccount
