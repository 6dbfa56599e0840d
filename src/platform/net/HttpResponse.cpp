/*
 * Scans the reply's headers in the order they arrived and compares each name with strcasecmp, so
 * the earliest match wins.
 */
#include "platform/net/HttpResponse.h"

#include <strings.h>

namespace platform {

std::string HttpResponse::header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
    return {};
}

}  // namespace platform
