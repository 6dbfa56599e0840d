#pragma once
// Walks a PNG's chunks by their lengths from the signature on, to tell whether the file reaches its end
// chunk (IEND, whole with its checksum): a file cut short on its way never does. Nothing is checked but
// the lengths and the end chunk's name (libpng checks the rest as it decodes); nothing after IEND is read.
// One pass that skips each chunk's data, nothing allocated: it runs on every picture before it is stored.

#include <string_view>

namespace platform {

class PngChunks {
public:
    // Whether `bytes`, a PNG from its signature on, reach a whole IEND chunk; false for anything else.
    static bool reachEnd(std::string_view bytes);
};

}  // namespace platform
