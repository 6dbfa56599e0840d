#pragma once
// One suggestion of a report's conclusion ({title, action: {action_option: {method, type, option}}}),
// read by key, and what following it sends:
//   method exactly "new"  create_exercise_suit {exercises_type: type, exercises_option: option as compact
//                         JSON} (a list or an object);
//   anything else         get_exercise_suit {suit_id: option's first element as text}.
// A suggestion of another shape (no action dictionary, a "new" option that is neither list nor object, a
// resume option that is not a non-empty list of a number or text) cannot be followed: both readers give
// nothing, and the report says "暂无数据" instead of sending anything.
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class SuggestActionModel {
public:
    static constexpr const char* kNewMethod = "new";

    explicit SuggestActionModel(Value suggestion) : suggestion_(std::move(suggestion)) {}

    std::string title() const;
    Value actionOption() const { return suggestion_["action"]["action_option"]; }
    bool isNew() const;

    // The create_exercise_suit parameters of a "new" suggestion.
    std::optional<Value> startParams() const;
    // The suite a resume suggestion goes back to.
    std::optional<std::string> resumeSuitId() const;

private:
    Value suggestion_;
};
