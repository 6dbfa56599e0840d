#pragma once
// Counts the scans of a JPEG (its SOS segments) from the bytes alone, walking the segments as a decoder
// reads them: a segment's length is skipped whole, so bytes inside an APPn or comment never count, and a
// scan's entropy-coded data runs to the first marker that is neither a stuffed zero (FF 00) nor a restart
// (RSTn). Bytes before a marker that are not one are passed over, as libjpeg passes them. Nothing after
// EOI is read; a truncated file counts the scans it begins, and the walk tells whether it reached EOI (a
// file cut short on its way never does). One pass, nothing allocated: it runs on every picture before it
// is stored or decoded.

#include <string_view>

namespace platform {

class JpegScans {
public:
    // Walks `bytes`, a JPEG from its SOI on (no scans and no end for anything else); counting stops once
    // it is past `limit`, so a file of thousands of scans costs no more than one of limit + 1.
    static JpegScans walk(std::string_view bytes, int limit);

    int count() const { return count_; }
    // Whether the walk reached the end-of-image marker.
    bool reachesEnd() const { return reachesEnd_; }

private:
    JpegScans(int count, bool reachesEnd) : count_(count), reachesEnd_(reachesEnd) {}

    int count_;
    bool reachesEnd_;
};

}  // namespace platform
