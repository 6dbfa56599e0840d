#pragma once
// What reverse geocoding says about a position.

#include <string>

namespace platform {

struct Placemark {
    std::string name;
    std::string locality;            // city, e.g. "杭州市"; may be empty
    std::string administrativeArea;  // province or municipality, e.g. "浙江省"
    std::string country;
};

}  // namespace platform
