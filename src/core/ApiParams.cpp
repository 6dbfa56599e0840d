/*
 * Builds the request parameters by copying the caller's dictionary and then setting the envelope
 * keys over it. It then flattens the result into form fields in the order the dictionary yields
 * its entries, with formFields recursing through nested dictionaries and lists.
 */
#include "core/ApiParams.h"

#include "core/ClientIdentifier.h"
#include "core/ServiceState.h"

namespace {

void setOrLeaveOut(Value& params, const char* key, const Value& value) {
    // A missing or null envelope value also removes a caller's entry of the same key, so the
    // caller cannot send clientcode or a by itself.
    if (value.isMissing() || value.isNull()) params.remove(key);
    else params.set(key, value);
}

void addField(std::vector<std::pair<std::string, std::string>>& fields, const std::string& key, const Value& value) {
    if (value.isDictionary()) {
        for (const auto& [subKey, subValue] : value.entries())
            addField(fields, std::string(key).append("[").append(subKey).append("]"), subValue);
    } else if (value.isArray()) {
        // A list repeats the same "key[]" name once per item; an empty list or dictionary adds no
        // field at all.
        for (const Value& item : value.items()) addField(fields, key + "[]", item);
    } else if (!value.isMissing()) {
        fields.emplace_back(key, value.text());
    }
}

}  // namespace

Value ApiParams::build(const Value& callerParams, const Value& clientcode, const Value& productKey) {
    Value params = Value::dictionary();
    for (const auto& [key, value] : callerParams.entries()) params.set(key, value);
    setOrLeaveOut(params, "clientcode", clientcode);
    params.set("ver", kVersion);
    setOrLeaveOut(params, "a", productKey);
    return params;
}

Value ApiParams::build(const Value& callerParams) {
    const std::string clientcode = ClientIdentifier::get();
    // An empty identifier becomes a missing Value, so clientcode is left out rather than sent
    // empty.
    return build(callerParams, clientcode.empty() ? Value() : Value(clientcode), ServiceState::shared().apiKey);
}

std::vector<std::pair<std::string, std::string>> ApiParams::formFields(const Value& params) {
    std::vector<std::pair<std::string, std::string>> fields;
    for (const auto& [key, value] : params.entries()) addField(fields, key, value);
    return fields;
}
