#pragma once
// The pictures the sample service hands out where it has no drawing of its own: plain PNGs of one colour.

#include <string>

class SamplePng {
public:
    // An opaque RGB picture of width × height filled with `hex` ("f68e42"; anything else gives grey).
    static std::string solid(int width, int height, const std::string& hex);
};
