#pragma once
// `get_baseinfo`: the exam structure of a city. Shared by the launch chain, the city change and the
// end of the sign-in roads, each with its own continuation. Only an "updated" reply succeeds: its
// record is written to the `mainInfo` file and set as the shared mainInfo, with its `exam_structure`
// as subjectsArray, before `loaded` runs.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/net/HttpError.h"

class View;

class MainInfoLoader {
public:
    using Loaded = std::function<void(const Value& data)>;
    // Any other reply; `reply` is missing when the body did not decode.
    using Refused = std::function<void(const Value& reply)>;
    using Failed = std::function<void(const HttpError& error)>;

    static constexpr const char* kFunction = "get_baseinfo";
    static constexpr const char* kFile = "mainInfo";

    // Sends {city, updatetime}; `updatetime` is left out when not given. The indicator shows over
    // `hudView` while the request runs (none when null).
    static void loadMainInfo(const Value& city, const std::optional<std::string>& updatetime, Loaded loaded,
                             Refused refused, Failed failed, const std::shared_ptr<View>& hudView = nullptr);

    // Sets the shared mainInfo and subjectsArray from an exam-structure record.
    static void apply(const Value& mainInfo);
};
