#pragma once
// The sharing kit's default message settings: the attached resource, a general title, and per platform
// (by platform key) a title and a link.

#include <map>
#include <string>

#include "platform/services/ShareUrlResource.h"

namespace platform {

struct ShareDefaults {
    ShareUrlResource resource;
    std::string shareTitle;
    std::map<std::string, std::string> titles;
    std::map<std::string, std::string> links;
};

}  // namespace platform
