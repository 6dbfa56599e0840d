#pragma once
// The first row of the city lists: the located city, the fix under way, or the failed fix with its
// retry, by the shared location status.

#include <string>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

struct CurrentCityRow {
    static constexpr const char* kLocatingText = "正在定位...";
    static constexpr const char* kLocatedSuffix = " GPS定位";
    static constexpr const char* kRetrySuffix = "  点击重试";

    // Located: a tap chooses the city. Locating: a tap does nothing. Failed: a tap starts a new fix.
    enum class State { Located, Locating, Failed };

    State state = State::Locating;
    // The row reads `text` followed by `detail` (each drawn in its own style).
    std::string text;
    std::string detail;
    // The located city is also the chosen one.
    bool checkmark = false;

    std::string fullText() const { return text + detail; }

    // From the shared location values: the located city's name, the status text, whether the last fix
    // succeeded, and the chosen city's name.
    static CurrentCityRow make(const Value& currenLocation, const Value& locationFailed, bool locationSuccess,
                               const Value& chooseLocation);
};
