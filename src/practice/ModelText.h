#pragma once
// How the records turn a service value into a text property: missing and null give "" (no text),
// anything else its display form, so 7 and "7" read alike.
// Deprecated: value.serverText() says the same; kept only until the question screens use it.
#include <string>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

inline std::string modelText(const Value& value) { return value.serverText(); }
