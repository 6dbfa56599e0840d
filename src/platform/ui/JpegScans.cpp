#include "platform/ui/JpegScans.h"

#include <cstddef>
#include <cstring>

namespace platform {

namespace {

constexpr unsigned char kMarkerStart = 0xff;
constexpr unsigned char kStartOfImage = 0xd8;
constexpr unsigned char kEndOfImage = 0xd9;
constexpr unsigned char kStartOfScan = 0xda;
constexpr unsigned char kTemporary = 0x01;

bool isRestart(unsigned char marker) { return marker >= 0xd0 && marker <= 0xd7; }

// Markers without a length after them.
bool standsAlone(unsigned char marker) { return marker == kTemporary || marker == kStartOfImage || isRestart(marker); }

class Walk {
public:
    explicit Walk(std::string_view bytes)
        : data_(reinterpret_cast<const unsigned char*>(bytes.data())), size_(bytes.size()) {}

    // The next marker's code, its FF and any fill bytes before it passed over, and bytes that are no
    // marker (FF 00 included) skipped; false at the end of the bytes.
    bool nextMarker(unsigned char& marker) {
        for (;;) {
            if (!skipTo(kMarkerStart)) return false;
            while (at_ < size_ && data_[at_] == kMarkerStart) ++at_;
            if (at_ >= size_) return false;
            marker = data_[at_++];
            if (marker != 0) return true;
        }
    }

    // Passes over a segment's length field and body; false when the bytes end before it does.
    bool skipSegment() {
        if (size_ - at_ < 2) return false;
        const std::size_t length = std::size_t{data_[at_]} << 8 | data_[at_ + 1];
        if (length < 2 || length > size_ - at_) return false;
        at_ += length;
        return true;
    }

    // Passes over a scan's entropy-coded data, up to the FF of the marker that ends it.
    void skipEntropyCodedData() {
        while (skipTo(kMarkerStart) && at_ + 1 < size_) {
            const unsigned char next = data_[at_ + 1];
            if (next == 0 || isRestart(next)) at_ += 2;
            else if (next == kMarkerStart) ++at_;  // fill before the marker
            else return;
        }
        at_ = size_;
    }

private:
    bool skipTo(unsigned char byte) {
        if (at_ >= size_) return false;
        const void* found = std::memchr(data_ + at_, byte, size_ - at_);
        at_ = found ? static_cast<std::size_t>(static_cast<const unsigned char*>(found) - data_) : size_;
        return found != nullptr;
    }

    const unsigned char* data_;
    std::size_t size_;
    std::size_t at_ = 2;
};

}  // namespace

JpegScans JpegScans::walk(std::string_view bytes, int limit) {
    if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != kMarkerStart ||
        static_cast<unsigned char>(bytes[1]) != kStartOfImage)
        return JpegScans(0, false);
    Walk walk(bytes);
    int scans = 0;
    unsigned char marker = 0;
    while (scans <= limit && walk.nextMarker(marker)) {
        if (marker == kEndOfImage) return JpegScans(scans, true);
        if (standsAlone(marker)) continue;
        if (!walk.skipSegment()) break;
        if (marker != kStartOfScan) continue;
        ++scans;
        walk.skipEntropyCodedData();
    }
    return JpegScans(scans, false);
}

}  // namespace platform
