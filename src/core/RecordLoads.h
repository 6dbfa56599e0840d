#pragma once
// The record loads that several roads share, each with its own continuation: the start-up chain, the
// city change, the end of the sign-in roads, and the user record's refreshes (home, personal centre). A load that succeeds stores its record in RecordStore
// (a failed write is logged; the record is used from memory) before `loaded` runs; every other outcome
// goes to the caller's `refused` or `failed`.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/ApiCall.h"

class RecordLoads {
public:
    static constexpr const char* kMainInfoFunction = "get_baseinfo";
    static constexpr const char* kBaseUserInfoFunction = "get_user_baseinfo";
    static constexpr const char* kUserInfoFunction = "get_userinfo";

    // The user record: get_userinfo with the device model; only a reply whose data is a dictionary
    // loads it, as the `userInfo` record. `route` sets how the call reaches the user (forScreen,
    // silently); left out, it raises no screen's banner.
    static void loadUserInfo(ApiCall::OnData loaded, ApiCall::OnRefused refused = nullptr,
                             ApiCall::OnFailed failed = nullptr, const std::function<void(ApiCall&)>& route = nullptr);

    // The exam structure of a city: sends {city, updatetime}, `updatetime` left out when not given; only
    // an "updated" reply loads it, as the `mainInfo` record.
    static void loadMainInfo(const Value& city, const std::optional<std::string>& updatetime, ApiCall::OnData loaded,
                             ApiCall::OnRefused refused, ApiCall::OnFailed failed,
                             const std::shared_ptr<View>& hudView = nullptr);
    // The user base information: a reply whose status reads as true loads it, as the `baseUserInfo`
    // record, and every `about_us` logo is fetched ahead.
    static void loadBaseUserInfo(ApiCall::OnData loaded, ApiCall::OnRefused refused, ApiCall::OnFailed failed);

    // The two loads in parts, for a road that holds the records and stores them later: the calls, and
    // what a load does with its record (store it, fetch the logos).
    static ApiCall mainInfoCall(const Value& city, const std::optional<std::string>& updatetime);
    static ApiCall baseUserInfoCall();
    static void storeMainInfo(const Value& mainInfo);
    static void storeBaseUserInfo(const Value& baseUserInfo);
};
