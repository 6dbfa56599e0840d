#pragma once
// The pictures the sample service makes itself: plain PNGs of one colour where it has no drawing, and
// the pictures it draws in code.

#include <string>

class SamplePng {
public:
    // An opaque RGB picture of width × height filled with `hex` ("f68e42"; anything else gives grey).
    static std::string solid(int width, int height, const std::string& hex);
    // An opaque RGB picture of the pixels given row by row, three bytes (red, green, blue) each.
    static std::string encode(int width, int height, const std::string& pixels);
};
