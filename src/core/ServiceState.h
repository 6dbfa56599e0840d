#pragma once
// What the app holds of its exchange with the service that is not a record: the API root, the API
// function table and the product key every request needs. Empty until the launch fills them from the
// common information; the records themselves live in RecordStore. Main thread only.

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

namespace platform {
class ProcessObjects;
}  // namespace platform

class ServiceState {
public:
    static ServiceState& shared();

    Value apiBaseURL;  // kAPI_BASE_URL: replaces "<rootpath>" in the function table
    Value apiMethods;  // kAPI_METHOD: API function name -> URL template
    Value apiKey;      // kAPI_KEY: the product key, sent as `a`

    // The URL of an API function: apiMethods[name] with "<rootpath>" replaced by apiBaseURL; when that is
    // blank, the stored common information's api_functions[name] with its api_rootpath. Nothing when
    // neither has it.
    std::optional<std::string> apiPath(std::string_view name) const;

private:
    friend class platform::ProcessObjects;
    ServiceState() = default;
};
