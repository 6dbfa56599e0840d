#pragma once
// What the openers of the timed test send: `create_test_suit` {`test_type`: the chosen entry's `key`,
// `test_option`: ""}, and the title the test screen gets (`titName`, the entry's `n`). The entry is a test
// type without categories or one category {`n`, `key`}, from the tests tab or the category list.
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class TestSuitRequest {
public:
    static constexpr const char* kFunction = "create_test_suit";

    TestSuitRequest(const std::string& key, std::string titName);
    // Nothing for an entry that is not a dictionary (a row the list does not have).
    static std::optional<TestSuitRequest> forEntry(const Value& entry);

    const Value& params() const { return params_; }
    const std::string& titName() const { return titName_; }

private:
    Value params_;
    std::string titName_;
};
