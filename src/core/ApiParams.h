#pragma once
// The parameters sent with every request: a copy of the caller's, then clientcode, ver and a, set last
// so that they win over the caller's own. An envelope value that is absent is left out (and a caller's
// entry of that name with it). The caller's dictionary is never changed.

#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class ApiParams {
public:
    static constexpr const char* kVersion = "i_130";

    // With the client identifier and product key given.
    static Value build(const Value& callerParams, const Value& clientcode, const Value& productKey);
    // With the client identifier (ClientIdentifier) and the product key (ServiceState).
    static Value build(const Value& callerParams);

    // Form fields in dictionary order; a nested dictionary gives "key[sub]", a list "key[]".
    static std::vector<std::pair<std::string, std::string>> formFields(const Value& params);
};
