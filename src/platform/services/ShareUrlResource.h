#pragma once
// A resource attached to a shared message: its kind ("image", ...) and where it is.

#include <string>

namespace platform {

struct ShareUrlResource {
    std::string kind;
    std::string url;
    bool operator==(const ShareUrlResource&) const = default;
};

}  // namespace platform
