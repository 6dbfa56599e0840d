#pragma once
// `get_user_baseinfo`: the user base information. Shared by the launch chain and the sign-in roads,
// each with its own continuation. A reply whose status reads as true succeeds: its record is written to
// the `baseUserInfo` file and set as the shared baseUserInfo, and every `about_us` logo is fetched
// ahead, before `loaded` runs.

#include <functional>
#include <memory>

#include "platform/foundation/Value.h"
#include "platform/net/HttpError.h"

class View;

class BaseUserInfoLoader {
public:
    using Loaded = std::function<void(const Value& data)>;
    // Any other reply; `reply` is missing when the body did not decode.
    using Refused = std::function<void(const Value& reply)>;
    using Failed = std::function<void(const HttpError& error)>;

    static constexpr const char* kFunction = "get_user_baseinfo";
    static constexpr const char* kFile = "baseUserInfo";

    static void loadBaseUserInfo(Loaded loaded, Refused refused, Failed failed,
                                 const std::shared_ptr<View>& hudView = nullptr);
};
