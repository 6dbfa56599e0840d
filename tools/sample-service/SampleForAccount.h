#pragma once
// Runs a function for the account that the request's device (`clientcode`) is signed in to, a blank one
// of its own until it signs in: the function's data in a success envelope, or the refusal it throws
// (SampleRefusal). A request without a device is refused.
#include <functional>
#include <string>

#include "SampleApi.h"

class SampleStore;

namespace SampleForAccount {
Value answer(SampleStore& store, const SampleApi::Fields& fields,
             const std::function<Value(const std::string& account)>& function);
}  // namespace SampleForAccount
