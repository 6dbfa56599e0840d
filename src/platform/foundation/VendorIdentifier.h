#pragma once
// The device's per-vendor identifier: a random version-4 UUID as 36-character uppercase text with
// hyphens, made once per process.

#include <string>

namespace platform {

class VendorIdentifier {
public:
    static const std::string& uuidString();
    // A fresh random version-4 UUID in the same form.
    static std::string makeUUID();
};

}  // namespace platform
