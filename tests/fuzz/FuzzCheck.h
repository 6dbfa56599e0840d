#pragma once
// A property a fuzz target holds its code to: when it fails, the input is a finding, so the target aborts
// and libFuzzer saves the input.

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace FuzzCheck {

inline void that(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

inline std::string_view bytes(const unsigned char* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace FuzzCheck
