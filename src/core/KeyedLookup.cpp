/*
 * Binds the generic KeyedLookup::by to the service's two key forms: the value's server text, and
 * the whole-number id key.
 */
#include "core/KeyedLookup.h"

#include "core/IdKey.h"

Value KeyedLookup::byText(const Value& list, std::string_view key) {
    return by(list, key, [](const Value& value) { return value.serverText(); });
}

Value KeyedLookup::byId(const Value& list, std::string_view key) { return by(list, key, idKey); }
