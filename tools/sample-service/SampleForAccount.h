#pragma once
// Which account a request's device (`clientcode`) is signed in to: the one answer every function of the
// service that keeps data per account asks (SampleAccountStore::deviceUid, a blank account of the
// device's own until it signs in), and the answer of such a function in its envelope.
#include <functional>
#include <optional>
#include <string>

#include "SampleApi.h"

class SampleStore;

namespace SampleForAccount {
// The account's uid; nothing for a request without a device.
std::optional<std::string> accountOf(SampleStore& store, const SampleApi::Fields& fields);
// Runs a function for the request's account: its data in a success envelope, or the refusal it throws
// (SampleRefusal). A request without a device is refused.
Value answer(SampleStore& store, const SampleApi::Fields& fields,
             const std::function<Value(const std::string& account)>& function);
}  // namespace SampleForAccount
