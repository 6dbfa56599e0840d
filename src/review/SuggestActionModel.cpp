/*
 * Reads one suggestion's fields on demand from the held Value. startParams requires isNew and
 * resumeSuitId requires its opposite, so for any suggestion at most one of the two gives a value.
 */
#include "review/SuggestActionModel.h"

std::string SuggestActionModel::title() const { return suggestion_["title"].serverText(); }

bool SuggestActionModel::isNew() const {
    const Value method = actionOption()["method"];
    return method.isText() && method.string() == kNewMethod;
}

std::optional<Value> SuggestActionModel::startParams() const {
    const Value option = actionOption();
    if (!option.isDictionary() || !isNew()) return std::nullopt;
    const Value list = option["option"];
    if (!list.isArray() && !list.isDictionary()) return std::nullopt;
    // The option is sent as its compact JSON text, not as a nested value.
    return Value::dictionary({{"exercises_type", option["type"].serverText()}, {"exercises_option", list.toJson()}});
}

std::optional<std::string> SuggestActionModel::resumeSuitId() const {
    const Value option = actionOption();
    if (!option.isDictionary() || isNew()) return std::nullopt;
    const Value first = option["option"][0];
    // The first element must be a plain number or text, and it must not be blank. For example,
    // option [42, 7] gives "42", and the rest is ignored.
    if (!option["option"].isArray() || first.isArray() || first.isDictionary() || first.isBlank()) return std::nullopt;
    return first.text();
}
