#pragma once
// The key of an id in a lookup table: its whole number, so that 12, "12", " 12" and "012" from the
// service meet at "12".
#include <string>

#include "core/WholeNumber.h"
#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

inline std::string idKey(const Value& id) { return wholeNumber(id); }
