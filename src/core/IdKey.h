#pragma once
// The key of an id in a lookup table: the decimal text of its integer value, so that 12, "12", " 12"
// and "012" from the service meet at "12".
#include <string>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

inline std::string idKey(const Value& id) { return std::to_string(id.intValue()); }
