#pragma once
// The API functions the sample service answers, by name, each giving the reply envelope as the
// service sends it: {"status": ..., "data": ...} or {"status": false, "error": {"error_msg": ...}}.
//
// The versioned functions follow the versioned-fetch rule: status "updated" with the data when the
// client's `updatetime` differs from the stored version (a missing one differs from every version),
// otherwise status "unchanged" with no data. get_baseinfo compares with the version of the common
// content, which is what the client sends at launch, and says "unchanged" only when the structure it last
// sent that client was the same city's at that version: a client whose city changed elsewhere, or that
// never got its city's structure, is sent it.

#include <map>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class SampleStore;

class SampleApi {
public:
    using Fields = std::multimap<std::string, std::string>;

    static constexpr const char* kCommonInfoPath = "/2.0/get_commoninfo/v4";
    static constexpr const char* kCommonInfoFunction = "get_commoninfo";
    static constexpr const char* kUnchangedStatus = "unchanged";

    explicit SampleApi(SampleStore& store) : store_(store) {}

    // The functions of the API function table (get_commoninfo, at its fixed path, is not listed).
    static const std::vector<std::string>& functions();
    static bool answers(const std::string& function);

    // The reply envelope of one call; an unknown function is refused, and so is a call with a field that
    // is not text (SampleFieldText), before any function sees it.
    Value call(const std::string& function, const Fields& fields);

private:
    Value getCommonInfo(const Fields& fields);
    Value getUserInfo(const Fields& fields);
    Value getBaseInfo(const Fields& fields);
    Value getUserBaseInfo(const Fields& fields);
    Value getIntropageTemplates(const Fields& fields);

    SampleStore& store_;
};
