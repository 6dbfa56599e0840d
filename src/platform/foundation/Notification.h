#pragma once
// What a notification carries to its observers: its name, the object it is about (a record, or a small
// text such as the name of an API function) and a dictionary of details.

#include <string>

#include "platform/foundation/Value.h"

namespace platform {

struct Notification {
    std::string name;
    Value object;
    Value userInfo;
};

}  // namespace platform
