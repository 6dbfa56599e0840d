#pragma once
// What the app holds of its exchange with the service: the API root, the API function table and the
// product key every request needs, and the records the start-up chain loaded for this run. Part of the
// shared AppUtils object; empty until the launch fills it.

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

struct ServiceState {
    Value apiBaseURL;     // kAPI_BASE_URL: replaces "<rootpath>" in the function table
    Value apiMethods;     // kAPI_METHOD: API function name -> URL template
    Value apiKey;         // kAPI_KEY: the product key, sent as `a`
    Value baseDic;        // the common information of this run
    Value mainInfo;       // the exam structure of the user's city
    Value subjectsArray;  // mainInfo's exam_structure
    Value baseUserInfo;   // the user base information

    // The URL of an API function: apiMethods[name] with "<rootpath>" replaced by apiBaseURL; when that is
    // blank, baseDic's api_functions[name] with its api_rootpath. Nothing when neither has it.
    std::optional<std::string> apiPath(std::string_view name) const;
};
