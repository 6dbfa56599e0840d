#include "SampleForAccount.h"

#include <optional>

#include "SampleRefusal.h"
#include "SampleReply.h"
#include "SampleStore.h"

namespace SampleForAccount {

Value answer(SampleStore& store, const SampleApi::Fields& fields,
             const std::function<Value(const std::string& account)>& function) {
    const std::optional<std::string> clientcode = SampleReply::field(fields, "clientcode");
    if (!clientcode || clientcode->empty()) return SampleReply::refusal("缺少设备标识");
    try {
        return SampleReply::success(function(store.accounts().deviceUid(*clientcode)));
    } catch (const SampleRefusal& refused) {
        return SampleReply::refusal(refused.what());
    }
}

}  // namespace SampleForAccount
