#pragma once
// What a screen is made with through the screen registry: its input properties by name (e.g.
// {"isTemp": true}), and the blocks its opener hands it by name (the analysis pager's refresh block,
// the note editor's save block), each taking one value (the saved note, say; ignored where none goes).

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

struct ScreenInputs {
    using Callback = std::function<void(const Value&)>;

    Value values;
    std::map<std::string, Callback, std::less<>> callbacks;

    // The block of that name; null when the opener gave none.
    Callback callback(std::string_view name) const {
        const auto found = callbacks.find(name);
        return found == callbacks.end() ? nullptr : found->second;
    }
};
