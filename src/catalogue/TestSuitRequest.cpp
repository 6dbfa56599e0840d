/*
 * Builds the create_test_suit parameters from an entry's key with an empty test_option, and keeps
 * the entry's n as the title.
 */
#include "catalogue/TestSuitRequest.h"

#include <utility>

TestSuitRequest::TestSuitRequest(const std::string& key, std::string titName)
    : params_(Value::dictionary({{"test_type", key}, {"test_option", ""}})), titName_(std::move(titName)) {}

std::optional<TestSuitRequest> TestSuitRequest::forEntry(const Value& entry) {
    if (!entry.isDictionary()) return std::nullopt;
    return TestSuitRequest(entry["key"].serverText(), entry["n"].serverText());
}
